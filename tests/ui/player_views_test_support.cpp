/*
 * Turns cells and player numbers into mouse events on a table's viewport. The cell helpers take
 * their point from CentreOf, which scrolls the cell into view first; a player number passes
 * through CellOf to become a board cell.
 */
#include "player_views_test_support.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <stdexcept>

#include "ui/explanation/player_views.h"
#include "ui/simulation/board_view.h"
#include "ui/simulation/simulation_window.h"
#include "ui/workbench.h"
#include "ui_test_support.h"

namespace zorlan::ui::testing {

namespace {

QPoint CentreOf(QTableView* view, int row, int column) {
  const QModelIndex index = view->model()->index(row, column);
  // Scrolling comes first because visualRect is in viewport coordinates and changes with it.
  view->scrollTo(index);
  return view->visualRect(index).center();
}

}  // namespace

PlayerViews& Views(SimulationWindow* window) { return window->Views(); }

GridCell CellOf(SimulationWindow* window, int p) {
  const int columns = window->Bench().document.Store().worldColumns;
  // With 5 columns, p = 7 gives row 6 / 5 + 2 = 3 and column 6 % 5 + 2 = 3.
  return {(p - 1) / columns + 2, (p - 1) % columns + 2};
}

void ClickCell(QTableView* view, int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  QTest::mouseClick(view->viewport(), button, modifiers, CentreOf(view, row, column));
}

// The single click goes first, so its effect precedes the double click's.
void DoubleClickCell(QTableView* view, int row, int column) {
  const QPoint where = CentreOf(view, row, column);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, where);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, where);
}

void DragCells(QTableView* view, GridCell from, GridCell to) {
  // Both points are found before the press, so CentreOf never scrolls with the button held.
  const QPoint start = CentreOf(view, from.row, from.column);
  const QPoint end = CentreOf(view, to.row, to.column);
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, start);
  QTest::mouseMove(view->viewport(), end);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, end);
}

void ClickPlayer(SimulationWindow* window, int p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  const GridCell cell = CellOf(window, p);
  ClickCell(window->Board(), cell.row, cell.column, button, modifiers);
}

void RunGeneration(SimulationWindow* window) { Click(window->StartButton(), Qt::RightButton); }

}  // namespace zorlan::ui::testing
