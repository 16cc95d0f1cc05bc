/*
 * Finds windows by object name, opens them through the test helpers' clicks and menu choices, and
 * saves their pictures. The lookups give null when nothing matches, and Take turns that null into
 * an exception naming the shot.
 */
#include "tools/screenshot-driver/shots.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTest>
#include <stdexcept>

#include "tests/ui/typing_support.h"
#include "tests/ui/ui_test_support.h"

namespace zorlan::screenshots {

namespace {

// Long enough for posted layouts, repaints and zero-time timers; nothing waits on the clock.
constexpr int kSettleMilliseconds = 100;

bool HoldsTheProgram(const QWidget* widget) {
  return widget->windowType() == Qt::Popup || widget->windowModality() != Qt::NonModal;
}

}  // namespace

QWidget* Window(const char* objectName) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->objectName() == objectName) return window;
  return nullptr;
}

QWidget* Opened(QWidget* opener, const char* objectName) {
  ui::testing::Click(opener);
  return Window(objectName);
}

QWidget* Chosen(QWidget* window, const char* item, const char* objectName) {
  ui::testing::Choose(window, item);
  return Window(objectName);
}

QWidget* Part(const char* windowName, const char* childName) {
  QWidget* window = Window(windowName);
  return window ? window->findChild<QWidget*>(childName) : nullptr;
}

QWidget* PoppedUp(QMainWindow* window, const QString& title) {
  QMenuBar* bar = window->menuBar();
  for (QAction* item : bar->actions()) {
    // The text must match exactly, including any "&" that marks a shortcut letter.
    if (item->text() != title || !item->menu()) continue;
    // popup() returns at once, where exec() would block until the menu closed and leave no chance
    // to picture it.
    item->menu()->popup(bar->mapToGlobal(bar->actionGeometry(item).bottomLeft()));
    return item->menu();
  }
  return nullptr;
}

QString Take(const Shot& shot, Scene& scene, const QDir& directory) {
  QWidget* widget = shot.open(scene);
  if (!widget) throw std::runtime_error(std::string(shot.name) + ": nothing opened");
  // The widget may be only a panel or grid: exposure and closing concern its window, while grab()
  // below pictures the widget alone.
  QWidget* window = widget->window();
  if (!QTest::qWaitForWindowExposed(window)) throw std::runtime_error(std::string(shot.name) + ": not shown");
  QTest::qWait(kSettleMilliseconds);
  const QString path = directory.filePath(QString(shot.name) + ".png");
  if (!widget->grab().save(path)) throw std::runtime_error(std::string(shot.name) + ": cannot write " + path.toStdString());
  // Other windows stay open because later shots build on them: the distribution shot clicks a
  // button in the strategy editor opened just before.
  if (HoldsTheProgram(window)) {
    window->close();
    ui::testing::Settle();
  }
  return path;
}

}  // namespace zorlan::screenshots
