#pragma once
// The trades of a large torus on which every neighbour pair plays and no player comes twice on
// a list, kept as the runs of one slot's trades, in the order played: each slot's trades come in
// the visiting order, so a run's slot and length tell its trades (a few bytes in place of twelve
// a trade).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/generation_memory.h"

namespace zorlan {

// The trades read back from their runs, the runs one after the other in the order played.
class SweptTrades {
 public:
  SweptTrades(const Torus& torus, const std::vector<int>& slots);
  // The first visitor of the next run, of the s-th played slot and `count` trades.
  int Begin(int s, int count) {
    const int first = visitor_[s] + 1;
    visitor_[s] += count;
    return first;
  }
  // The trade of visitor e in the s-th played slot: e visiting its neighbour there.
  TradeMeeting At(int s, int e) const { return torus_.Inside(e) ? Inside(s, e) : AtEdge(s, e); }
  // The same of a player inside, or of one by an edge.
  TradeMeeting Inside(int s, int e) const {
    const Step& inside = inside_[s];
    return {e, e + inside.step, inside.me, inside.mc, inside.me, inside.mc};
  }
  TradeMeeting AtEdge(int s, int e) const;
  // The players from e on in its row that are inside, as many as there are; 0: e is not.
  int InsideFrom(int e) const {
    return torus_.Inside(e) ? torus_.Columns() - 2 - (e - 1 - torus_.RowOf(e) * torus_.Columns()) : 0;
  }

 private:
  struct Step {
    int32_t step;    // to the neighbour visited, from a player inside
    uint8_t me, mc;  // the meeting's numbers for both
  };
  Torus torus_;
  std::array<uint8_t, kSlotCount / 2> slot_{};
  std::array<Step, kSlotCount / 2> inside_{};
  std::array<int32_t, kSlotCount / 2> visitor_{};  // the last visitor of the runs begun in each slot
};

// Keeps m's trades as their runs where they read back so (the trades then emptied).
void SweepIntoRuns(GenerationMemory& m, const Torus& torus, const std::vector<int>& slots);
// The trades kept as `runs`, read back.
void TradesFromRuns(const std::vector<SweptRun>& runs, const Torus& torus, const std::vector<int>& slots,
                    std::vector<TradeMeeting>& trades);

}  // namespace zorlan
