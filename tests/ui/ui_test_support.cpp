/*
 * Drives real windows through Qt's synthesized mouse events and actions, so that tests go through
 * the same handlers as a user. Building a world installs the canned file dialog, opens the main
 * window and clicks its way to an active simulation window. The click helpers aim at computed
 * points of a widget, and the menu helpers find actions by object name. A missing window, menu or
 * item throws std::runtime_error, which ends the test at the step that failed.
 */
#include "ui_test_support.h"

#include "ui/widgets/vertical_bar.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace zorlan::ui::testing {

QString AnsweringFileDialog::AskOpenPath(QWidget*, const FileKind& kind) {
  opens.push_back(kind);
  return answer;
}

QString AnsweringFileDialog::AskSavePath(QWidget*, const FileKind& kind) {
  saves.push_back(kind);
  return answer;
}

WorldOnScreen::WorldOnScreen(std::optional<uint32_t> seed) {
  // The seed goes in before any window exists, so nothing drawn later can precede it; nullopt
  // leaves no fixed seed.
  bench.document.Store().random.fixedSeed = seed;
  auto dialog = std::make_unique<AnsweringFileDialog>();
  // A plain pointer is kept for the tests before ownership moves to the bench.
  files = dialog.get();
  bench.fileDialog = std::move(dialog);
  main = std::make_unique<MainWindow>(bench);
  bench.main = main.get();
  main->show();
  auto* columns = main->findChild<VerticalBar*>("vsbColEmp");
  ClickArrow(columns, Arrow::Up);
  ClickArrow(columns, Arrow::Down);
  Click(main->findChild<QPushButton*>("cmdVerPartidas"));
  simulation = bench.simulation;
  if (!simulation) throw std::runtime_error("Start opened no simulation window");
  simulation->activateWindow();
  if (!QTest::qWaitForWindowActive(simulation))
    throw std::runtime_error("the simulation window did not become active");
}

WorldOnScreen::~WorldOnScreen() {
  main->close();
  // Delivers pending deleteLater() calls at once, while `bench` still exists; no event loop has to
  // turn for them.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::optional<Message> AnswerMessage(const std::function<void()>& action, QMessageBox::StandardButton answer) {
  std::optional<Message> seen;
  // A modal box blocks `action` in its own event loop, so a timer firing inside that loop has to
  // answer it. If no box appears, the result is nullopt.
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || seen) return;
    // The texts are copied before the click, which may end the box's life.
    seen = Message{box->windowTitle(), box->text(), box->textFormat()};
    QTest::mouseClick(box->button(answer), Qt::LeftButton);
  });
  watch.start();
  action();
  watch.stop();
  return seen;
}

void ClickArrow(QScrollBar* bar, Arrow arrow, int times) {
  // The style places the arrows from the bar's state, so the option is filled by hand to match
  // what is on screen.
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.upsideDown = bar->invertedAppearance();
  option.subControls = QStyle::SC_All;
  const bool towardsStart = arrow == Arrow::Up || arrow == Arrow::Left;
  const QRect rect = bar->style()->subControlRect(
      QStyle::CC_ScrollBar, &option,
      towardsStart ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine, bar);
  for (int i = 0; i < times; ++i) QTest::mouseClick(bar, Qt::LeftButton, {}, rect.center());
}

void Click(QWidget* widget, Qt::MouseButton button) {
  // Check boxes and option buttons answer only on their mark and caption, at their left.
  const bool marked = qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget);
  // A box 20 pixels high is clicked at (10, 10), however wide it is.
  const QPoint where = marked ? QPoint(widget->height() / 2, widget->height() / 2)
                              : widget->rect().center();
  QTest::mouseClick(widget, button, {}, where);
}

QAction* MenuItem(QWidget* window, const char* item) {
  auto* action = window->findChild<QAction*>(item);
  if (!action) throw std::runtime_error(std::string("no menu item ") + item);
  return action;
}

void ClickMenuItem(QMainWindow* window, const QString& menu, const char* item) {
  QMenuBar* bar = window->menuBar();
  QAction* title = nullptr;
  for (QAction* a : bar->actions())
    if (a->text() == menu) title = a;
  if (!title) throw std::runtime_error("no menu " + menu.toStdString());
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
  if (!title->menu()) return;  // an item of the bar itself: the click chose it
  // The title click has opened the menu as a popup, so the item's geometry can be read from it.
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!popup) throw std::runtime_error("the menu " + menu.toStdString() + " did not open");
  QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(MenuItem(window, item)).center());
}

void Choose(QWidget* window, const char* item) {
  QAction* action = MenuItem(window, item);
  // Triggers the action without opening a menu; a disabled item is passed over silently.
  if (action->isEnabled()) action->trigger();
}

}  // namespace zorlan::ui::testing
