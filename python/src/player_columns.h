#pragma once
// Per-player values of a world, players 1..N in index order, as columns.
#include <cstdint>
#include <vector>

#include "engine/population_store.h"

namespace zorlan {

struct PlayerColumns {
  std::vector<int32_t> player, row, column;  // the board's cell: row (p - 1) / columns, from 0
  std::vector<uint64_t> strategy;            // StrategyId of the Current genome
  std::vector<uint8_t> entrepreneur, empty;  // 1 = entrepreneur; 1 = empty cell
  std::vector<float> senCi, senEi, senSi;    // the genome's sensibilities to Ci, Ei and Si, 0..100
  std::vector<float> valCi, valEi, valSi;    // its valuations of them, 0..100
  std::vector<float> payoff, score;          // ScoreTable [p][0] total pay-off, [1] comparison score
  std::vector<int32_t> moves;                // moves played in the last generation
  std::vector<float> cooperation, equity;    // mean Ci and Ei of those moves; NaN without moves
};

PlayerColumns TakePlayerColumns(const PopulationStore& s);

}  // namespace zorlan
