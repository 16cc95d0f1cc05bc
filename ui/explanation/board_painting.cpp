/*
 * Turns the board view's mouse signals into picks and paints on the document. Press shows a player
 * in the panel or hands over to Pick, while a double-click, a drag and the fill button end in
 * PaintPlayers, after which the panel describes the last player visited. The one state kept
 * between gestures is pendingPick_, which holds the first of two Shift picks until the second
 * arrives or a left click drops it.
 */
#include "ui/explanation/board_painting.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include "ui/editor_link.h"
#include "ui/explanation/neighbourhood_panel.h"
#include "ui/selected_strategy.h"
#include "ui/simulation/board_model.h"
#include "ui/simulation/board_view.h"
#include "ui/workbench.h"

namespace zorlan::ui {

BoardPainting::BoardPainting(Workbench& bench, BoardView* board, QLineEdit* selectedBox, QPushButton* fill,
                             NeighbourhoodPanel& panel, QObject* parent)
    : QObject(parent), bench_(bench), board_(board), selectedBox_(selectedBox), panel_(panel) {
  connect(board_, &BoardView::cellPressed, this, &BoardPainting::Press);
  connect(board_, &BoardView::cellClicked, this, [this](int, int, Qt::MouseButton button) {
    if (button == Qt::LeftButton) pendingPick_.reset();
  });
  connect(board_, &BoardView::cellDoubleClicked, this, &BoardPainting::PaintCell);
  connect(board_, &BoardView::cellsReleased, this,
          [this](int row, int column, int endRow, int endColumn, Qt::MouseButton) {
            Release(row, column, endRow, endColumn);
          });
  connect(fill, &QPushButton::clicked, this, &BoardPainting::Fill);
  connect(this, &BoardPainting::comparisonRequested, this,
          [this](int slot, int a, int b) { ShowComparison(bench_, slot, a, b); });
  selectedBox_->setAutoFillBackground(true);
  selectedBox_->installEventFilter(this);
}

void BoardPainting::Press(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  const int p = board_->Board()->Player(row, column);
  if (button == Qt::LeftButton)
    panel_.ChoosePlayer(p);
  else
    Pick(row, column, modifiers);
}

void BoardPainting::Pick(int row, int column, Qt::KeyboardModifiers modifiers) {
  BoardModel* cells = board_->Board();
  board_->setCurrentIndex(cells->index(row, column));
  const int p = cells->Player(row, column);
  bench_.document.PickStrategy(p);
  // Shift must be the only modifier held: Ctrl+Shift picks the strategy but pairs nothing. Shift
  // picks of 7 and then 12 store 7, then emit (Current, 7, 12); a pick without Shift in between
  // leaves the 7 waiting.
  if (modifiers != Qt::ShiftModifier) return;
  if (!pendingPick_) {
    pendingPick_ = p;
    return;
  }
  const int first = *pendingPick_;
  // Emptied before the signal goes out, so the next Shift pick starts a new pair.
  pendingPick_.reset();
  emit comparisonRequested(Current, first, p);
}

void BoardPainting::PaintCell(int row, int column) {
  const int p = board_->Board()->Player(row, column);
  bench_.document.PaintPlayers({p});
  panel_.DescribeCentralStrategy(p);
}

void BoardPainting::Release(int row, int column, int endRow, int endColumn) {
  // A release on the pressed cell is no drag and paints nothing here.
  if (row != endRow || column != endColumn) PaintRange(column, endColumn, row, endRow);
}

void BoardPainting::PaintRange(int c1, int c2, int r1, int r2) {
  const int columnStep = c2 < c1 ? -1 : 1;
  const int rowStep = r2 < r1 ? -1 : 1;
  const PopulationStore& s = bench_.document.Store();
  const BoardModel* cells = board_->Board();
  QList<int> painted;
  int last = 0;
  // Both ends are included in either direction: c1 = 5 and c2 = 3 give step -1 and visit 5, 4, 3.
  // At least one cell is visited, so last is set even when its player is anchored and left out of
  // the list.
  for (int r = r1; r != r2 + rowStep; r += rowStep) {
    for (int c = c1; c != c2 + columnStep; c += columnStep) {
      last = cells->Player(r, c);
      if (s.genome[Current][last].searchByte < kAnchorBit) painted.push_back(last);
    }
  }
  bench_.document.PaintPlayers(painted);
  panel_.DescribeCentralStrategy(last);
}

void BoardPainting::Fill() {
  const PopulationStore& s = bench_.document.Store();
  PaintRange(kWrapMargin, s.worldColumns + 1, kWrapMargin, s.worldRows + 1);
}

bool BoardPainting::eventFilter(QObject* watched, QEvent* event) {
  // The press is consumed here, so the box acts as a button that opens the editor.
  if (watched == selectedBox_ && event->type() == QEvent::MouseButtonPress) {
    OpenEditorOnPlayer(bench_, Current, 0, true);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zorlan::ui
