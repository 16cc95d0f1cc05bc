#pragma once
// Helpers for driving windows like a user in the window tests: answering the file dialog and
// message boxes, clicking scroll-bar arrows, pressing buttons with any mouse button, choosing
// menu items.
#include <QMessageBox>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ui/main/file_dialog.h"
#include "ui/main/main_window.h"
#include "ui/simulation/simulation_window.h"
#include "ui/workbench.h"

class QAction;
class QMainWindow;
class QScrollBar;
class QWidget;

namespace zorlan::ui::testing {

// A world made by the user: the main window opened, one lattice move that comes back to the
// start-up lattice (a 9 x 9 world), "Start"; the simulation window is shown and active. Every
// window is closed and deleted on destruction. Its file dialog is an AnsweringFileDialog. With
// a seed the random generator runs in its reproducible mode from the start.
class AnsweringFileDialog;
class WorldOnScreen {
 public:
  explicit WorldOnScreen(std::optional<uint32_t> seed = std::nullopt);
  ~WorldOnScreen();

  Workbench bench;
  AnsweringFileDialog* files = nullptr;
  std::unique_ptr<MainWindow> main;
  SimulationWindow* simulation = nullptr;
};

// Answers every open or save dialog with `answer` (empty = cancelled) and remembers the asks.
class AnsweringFileDialog : public FileDialog {
 public:
  QString answer;
  std::vector<FileKind> opens;
  std::vector<FileKind> saves;

  QString AskOpenPath(QWidget*, const FileKind& kind) override;
  QString AskSavePath(QWidget*, const FileKind& kind) override;
};

struct Message {
  QString title;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
};

// Runs `action`; the first message box that comes up meanwhile is read and closed with OK (or
// with the button given).
std::optional<Message> AnswerMessage(const std::function<void()>& action,
                                     QMessageBox::StandardButton answer = QMessageBox::Ok);

enum class Arrow { Up, Down, Left, Right };
// Clicks the arrow of a scroll bar `times` times.
void ClickArrow(QScrollBar* bar, Arrow arrow, int times = 1);

// Press and release of a mouse button in the middle of the widget.
void Click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);

// The window's menu item of that object name, chosen as from its menu.
void Choose(QWidget* window, const char* item);
QAction* MenuItem(QWidget* window, const char* item);
// The item chosen with the mouse: a click on the menu's title in the menu bar, then on the item
// (an item of the bar itself is chosen by the first click).
void ClickMenuItem(QMainWindow* window, const QString& menu, const char* item);

}  // namespace zorlan::ui::testing
