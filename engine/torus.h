#pragma once
// The torus the players sit on: each one's neighbours in the 24 slots around it, worked out
// from its row and column.
#include <array>
#include <cstdint>

#include "engine/world_limits.h"

namespace zorlan {

constexpr int kSlotCount = 24;  // neighbour slots 0..23; lists have a 25th entry (24)

struct SlotOffset {
  int row;
  int column;
};
// (row, column), rows grow downwards
inline constexpr std::array<SlotOffset, kSlotCount> kSlotOffsets = {{
    {-1, 0}, {-1, 1}, {0, 1}, {1, 1},      // 0-3: inner ring, first half
    {-2, 0}, {-2, 1}, {-2, 2}, {-1, 2},    // 4-7: outer ring, first half
    {0, 2}, {1, 2}, {2, 2}, {2, 1},        // 8-11
    {1, 0}, {1, -1}, {0, -1}, {-1, -1},    // 12-15: mirrors of 0-3
    {2, 0}, {2, -1}, {2, -2}, {1, -2},     // 16-19: mirrors of 4-7
    {0, -2}, {-1, -2}, {-2, -2}, {-2, -1}, // 20-23
}};

class Torus {
 public:
  Torus() = default;
  Torus(int rows, int columns)
      : rows_(rows), columns_(columns), reciprocal_(static_cast<uint64_t>(0x1p40 / (columns > 0 ? columns : 1)) + 1) {}
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  // Player p's (p = 1..rows x columns) row.
  int RowOf(int p) const { return static_cast<int>(static_cast<uint64_t>(p - 1) * reciprocal_ >> 40); }
  // p's neighbour in slot k = 0..23.
  int Neighbour(int p, int k) const {
    const int row = RowOf(p), column = p - 1 - row * columns_;
    return Wrap(row + kSlotOffsets[k].row, rows_) * columns_ + Wrap(column + kSlotOffsets[k].column, columns_) + 1;
  }
  // Whether p's neighbours all lie within its rows and columns (p + Step(k)).
  bool Inside(int p) const {
    const int row = RowOf(p), column = p - 1 - row * columns_;
    return row >= 2 && row < rows_ - 2 && column >= 2 && column < columns_ - 2;
  }
  int Step(int k) const { return kSlotOffsets[k].row * columns_ + kSlotOffsets[k].column; }
  bool operator==(const Torus&) const = default;

 private:
  // i / columns as a product with 2^40 / columns rounded up (by less than 2): the product's
  // excess, below i x 2 / 2^40 < 2^-17, never reaches the next row's 1 / columns.
  static_assert(kLargeWorlds.MaxPlayers() <= 1 << 22 && kLargeWorlds.columns.max <= 1 << 11);
  // v within 0..n-1, v at most two beyond either end.
  static int Wrap(int v, int n) { return n == 1 ? 0 : v < 0 ? v + n : v >= n ? v - n : v; }

  int rows_ = 0, columns_ = 0;
  uint64_t reciprocal_ = 0;
};

}  // namespace zorlan
