// The board's cell layout: player numbers and the WrapMargin that repeats the torus.
#include <gtest/gtest.h>

#include <array>

#include "ui/simulation/board_grid.h"

namespace zorlan::ui {
namespace {

struct Cell {
  int row, column, player;
};

TEST(BoardGrid, FiveByFiveWorldNumbersCellsAndWrapsTheMargin) {
  const BoardGrid g = LayoutBoardGrid(5, 5);
  ASSERT_EQ(g.rows, 9);
  ASSERT_EQ(g.columns, 9);
  const Cell cells[] = {
      {2, 2, 1}, {2, 6, 5}, {6, 6, 25},      // the world block, row by row
      {0, 2, 16}, {1, 2, 21}, {7, 2, 1}, {8, 2, 6},  // margin rows copy the far rows
      {2, 0, 4}, {2, 1, 5}, {2, 7, 1}, {2, 8, 2},    // margin columns copy the far columns
      {0, 0, 19}, {8, 8, 7}, {0, 8, 17}, {8, 0, 9},  // corners get the diagonal copies
  };
  for (const Cell& c : cells)
    EXPECT_EQ(g.Player(c.row, c.column), c.player) << "cell (" << c.row << ", " << c.column << ")";
}

// The number at a slot's offset from a player's cell is that player's neighbour on the torus,
// for every world cell and every offset of the 5 x 5 block.
TEST(BoardGrid, MarginShowsTheTorusNeighbourAtEveryOffset) {
  const std::array<std::array<int, 2>, 4> sizes{{{5, 5}, {9, 9}, {7, 12}, {50, 40}}};
  for (const auto& [rows, columns] : sizes) {
    const BoardGrid g = LayoutBoardGrid(rows, columns);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c)
        for (int dr = -2; dr <= 2; ++dr)
          for (int dc = -2; dc <= 2; ++dc) {
            const int expected = ((r + dr + rows) % rows) * columns + (c + dc + columns) % columns + 1;
            ASSERT_EQ(g.Player(r + kWrapMargin + dr, c + kWrapMargin + dc), expected)
                << rows << " x " << columns << " world, player at (" << r << ", " << c
                << "), offset (" << dr << ", " << dc << ")";
          }
  }
}

}  // namespace
}  // namespace zorlan::ui
