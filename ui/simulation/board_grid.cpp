/*
 * Lays out player numbers 1..R * C so that neighbours across the world's edges can be read without
 * modulo arithmetic.
 */
#include "ui/simulation/board_grid.h"

namespace zorlan::ui {

namespace {

void CopyRow(BoardGrid& g, int from, int to) {
  for (int c = kWrapMargin; c < g.columns - kWrapMargin; ++c)
    g.players[to * g.columns + c] = g.Player(from, c);
}

void CopyColumn(BoardGrid& g, int from, int to) {
  for (int r = 0; r < g.rows; ++r) g.players[r * g.columns + to] = g.Player(r, from);
}

}  // namespace

BoardGrid LayoutBoardGrid(int worldRows, int worldColumns) {
  BoardGrid g;
  g.rows = worldRows + 2 * kWrapMargin;
  g.columns = worldColumns + 2 * kWrapMargin;
  g.players.assign(g.rows * g.columns, 0);
  for (int r = 0; r < worldRows; ++r)
    for (int c = 0; c < worldColumns; ++c)
      g.players[(r + kWrapMargin) * g.columns + c + kWrapMargin] = r * worldColumns + c + 1;
  const int R = worldRows, C = worldColumns;
  // With R = 3 the world is rows 2..4: row 0 repeats row 3, row 1 row 4, row 5 row 2 and row 6 row
  // 3.
  CopyRow(g, R, 0);
  CopyRow(g, R + 1, 1);
  CopyRow(g, 2, R + 2);
  CopyRow(g, 3, R + 3);
  // Columns must come after the rows: corner (0, 0) reads (0, C), which CopyRow filled from (R,
  // C).
  CopyColumn(g, 2, C + 2);
  CopyColumn(g, 3, C + 3);
  CopyColumn(g, C, 0);
  CopyColumn(g, C + 1, 1);
  return g;
}

}  // namespace zorlan::ui
