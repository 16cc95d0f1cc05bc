#pragma once
// Each player's neighbour in every slot. The store keeps the lists only where they are drawn
// into (random neighbours) or set one by one; a torus's lists follow from a player's row and
// column, and are worked out as they are read rather than held, 100 bytes a player.
#include <cstdint>

#include "engine/neighbourhoods.h"
#include "engine/population_store.h"

namespace zorlan {

class NeighbourLists {
 public:
  explicit NeighbourLists(const PopulationStore& s);
  // p's neighbour in slot k, p = 0..N, k = 0..24: player 0 and slot 24 have none (0).
  int operator()(int p, int k) const {
    if (stored_ != nullptr) return stored_[p][k];
    if (p == 0 || k == kSlotCount) return 0;
    const int row = RowOf(p - 1), column = p - 1 - row * columns_;
    return Wrap(row + kSlotOffsets[k].row, rows_) * columns_ + Wrap(column + kSlotOffsets[k].column, columns_) + 1;
  }
  // p's neighbours in slots 0..24.
  SlotRow Row(int p) const;
  // Asks for p's list ahead of its reading, where the store keeps it.
  void Prefetch(int p) const {
    if (stored_ != nullptr) __builtin_prefetch(stored_ + p);
  }

 private:
  // i / columns, i = 0..N-1, as a product with 2^40 / columns rounded up (by less than 2): the
  // product's excess, below i x 2 / 2^40 < 2^-17, never reaches the next row's 1 / columns.
  static_assert(kLargeWorlds.MaxPlayers() <= 1 << 22 && kLargeWorlds.columns.max <= 1 << 11);
  int RowOf(int i) const { return static_cast<int>(static_cast<uint64_t>(i) * reciprocal_ >> 40); }
  // v within 0..n-1, v at most two beyond either end.
  static int Wrap(int v, int n) { return n == 1 ? 0 : v < 0 ? v + n : v >= n ? v - n : v; }

  const SlotRow* stored_;
  int rows_, columns_;
  uint64_t reciprocal_;
};

// The lists of the neighbourhood in force: none kept when no slot of it is drawn at random,
// the torus's kept to be drawn into otherwise.
void BuildNeighbourLists(PopulationStore& s);
// The lists as they read, kept in the store (to be drawn into or set one by one).
void KeepNeighbourLists(PopulationStore& s);

}  // namespace zorlan
