#pragma once
// The cell layout of the board: the world block of R x C cells, each showing its player's
// number, inside a WrapMargin two cells wide that repeats the opposite edges, so every
// visible cell has its whole 5 x 5 neighbourhood of the torus in the grid itself.
#include <vector>

namespace zorlan::ui {

constexpr int kWrapMargin = 2;

struct BoardGrid {
  int rows = 0;     // R + 4
  int columns = 0;  // C + 4
  std::vector<int> players;  // [row * columns + column]: the player number the cell shows

  int Player(int row, int column) const { return players[row * columns + column]; }
  bool InWorld(int row, int column) const {
    return row >= kWrapMargin && row < rows - kWrapMargin && column >= kWrapMargin &&
           column < columns - kWrapMargin;
  }
};

// Numbers the world block row by row, then copies rows into the margin rows and after them
// columns over every row, so the corners receive the diagonal copies.
BoardGrid LayoutBoardGrid(int worldRows, int worldColumns);

}  // namespace zorlan::ui
