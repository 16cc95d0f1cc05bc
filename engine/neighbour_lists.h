#pragma once
// Each player's neighbour in every slot. The store keeps the lists only where they are drawn
// into (random neighbours) or set one by one; a torus's lists follow from a player's row and
// column, and are worked out as they are read rather than held, 100 bytes a player.
#include "engine/population_store.h"
#include "engine/torus.h"

namespace zorlan {

// The torus of the store's world.
inline Torus TorusOf(const PopulationStore& s) { return {s.worldRows, s.worldColumns}; }

class NeighbourLists {
 public:
  explicit NeighbourLists(const PopulationStore& s)
      : stored_(s.neighbourList.empty() ? nullptr : s.neighbourList.data()), torus_(TorusOf(s)) {}
  // p's neighbour in slot k, p = 0..N, k = 0..24: player 0 and slot 24 have none (0).
  int operator()(int p, int k) const {
    if (stored_ != nullptr) return stored_[p][k];
    return p == 0 || k == kSlotCount ? 0 : torus_.Neighbour(p, k);
  }
  // p's neighbours in slots 0..24.
  SlotRow Row(int p) const;
  // Asks for p's list ahead of its reading, where the store keeps it.
  void Prefetch(int p) const {
    if (stored_ != nullptr) __builtin_prefetch(stored_ + p);
  }

 private:
  const SlotRow* stored_;
  Torus torus_;
};

// The lists of the neighbourhood in force: none kept when no slot of it is drawn at random,
// the torus's kept to be drawn into otherwise.
void BuildNeighbourLists(PopulationStore& s);
// The lists as they read, kept in the store (to be drawn into or set one by one).
void KeepNeighbourLists(PopulationStore& s);
// The first iteration's meeting table for the lists in force: worked out as it is read for a
// torus whose lists name no player twice, otherwise kept for the generation to write.
void StartMeetingTable(PopulationStore& s);

}  // namespace zorlan
