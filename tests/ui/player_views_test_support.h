#pragma once
// Driving the player views like a user: cells of the board and of the grids clicked,
// double-clicked and dragged with any mouse button, single generations run from the start
// button.
#include <QModelIndex>
#include <QString>
#include <Qt>
#include <ostream>

// QString in test messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class QTableView;

namespace zorlan::ui {
class SimulationWindow;
class PlayerViews;
}  // namespace zorlan::ui

namespace zorlan::ui::testing {

PlayerViews& Views(SimulationWindow* window);

// Board grid row and column of player p (the world block starts at row and column 2).
struct GridCell {
  int row = 0;
  int column = 0;
};
GridCell CellOf(SimulationWindow* window, int p);

void ClickCell(QTableView* view, int row, int column, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {});
void DoubleClickCell(QTableView* view, int row, int column);
// Press on the first cell, move to the second with the button held, release there.
void DragCells(QTableView* view, GridCell from, GridCell to);

// A press of `button` on player p's board cell, and its release.
void ClickPlayer(SimulationWindow* window, int p, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = {});

// The start button pressed with the right button: one generation.
void RunGeneration(SimulationWindow* window);

}  // namespace zorlan::ui::testing
