/*
 * Drives edit boxes, lists and plots with simulated mouse and key events instead of their setters,
 * so the widgets' own handlers run; a window or list that does not end up as asked throws
 * std::runtime_error.
 */
#include "typing_support.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <stdexcept>

#include "ui/editors/function_plot.h"

namespace zorlan::ui::testing {

void ShowActive(QWidget* window) {
  window->show();
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) throw std::runtime_error("the window did not become active");
}

void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void TypeInto(QLineEdit* box, const QString& text) {
  QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
  Settle();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  // keyClicks with an empty text sends no key at all, so the selected text would stay in the box;
  // Delete clears it.
  if (text.isEmpty())
    QTest::keyClick(box, Qt::Key_Delete);
  else
    QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Tab);
  Settle();
}

void PassThrough(QLineEdit* box) {
  QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
  Settle();
  QTest::keyClick(box, Qt::Key_Tab);
  Settle();
}

void ChooseItem(QComboBox* list, int index) {
  QTest::keyClick(list, Qt::Key_Home);
  for (int i = 0; i < index; ++i) QTest::keyClick(list, Qt::Key_Down);
  if (list->currentIndex() != index) throw std::runtime_error("the list did not reach the item");
}

void DragThrough(FunctionPlot* plot, Qt::MouseButton button, QPointF at) {
  const QPoint target = plot->ToPixel(at).toPoint();
  // The press lands 3 pixels right of and below the target, so the move that follows is a real
  // change of position.
  QTest::mousePress(plot, button, {}, target + QPoint(3, 3));
  QTest::mouseMove(plot, target);
  QTest::mouseRelease(plot, button, {}, target);
}

}  // namespace zorlan::ui::testing
