#pragma once
// How a generation's meetings are shared among threads so that every result is the one of the
// visiting order: a meeting reads and writes only its two players, so any order that keeps
// each player's own meetings in their order gives the same results.
//
// The meetings are played step after step; the pieces of a step have no player in common and
// are played side by side, each piece's meetings in their order. With every neighbour pair
// playing, the first iteration visits slot after slot, each slot's neighbours a permutation of
// the players: within a slot a player meets only the two neighbours of its cycle of that
// permutation (on a lattice a row, a column or a diagonal), so a slot is one step whose pieces
// are runs of whole cycles, each piece's meetings in the visiting order. Where the cycles are
// few and long (random neighbours) and when roles count, a step is a round instead: a
// meeting's round is one after the later of its two players' rounds before it.
#include <cstdint>
#include <vector>

#include "engine/generation_memory.h"

namespace zorlan {

struct MeetingSchedule {
  std::vector<int32_t> order;       // the meetings (indices of GenerationMemory::trades) piece after piece
  std::vector<int32_t> pieceStart;  // piece i: order[pieceStart[i] .. pieceStart[i + 1])
  std::vector<int32_t> stepStart;   // step j: pieces stepStart[j] .. stepStart[j + 1] - 1
  int Steps() const { return stepStart.empty() ? 0 : static_cast<int>(stepStart.size()) - 1; }
};

// The schedule of the first iteration's meetings `trades` of N players, in an order that keeps
// each player's, for `threads` threads; `everyPair`: they are every neighbour pair's.
void ScheduleMeetings(const std::vector<TradeMeeting>& trades, int players, bool everyPair, int threads,
                      MeetingSchedule& schedule);

}  // namespace zorlan
