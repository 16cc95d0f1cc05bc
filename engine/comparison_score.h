#pragma once
// The score the transition rules compare, from a player's pay-offs by the pay-off sum mode.
#include "engine/simulation_options.h"

namespace zorlan {

// `total` summed over `games` games (its moves and its games against itself); `neighbours` is
// K, and one more with self-play. A player that played nothing keeps `unplayed` under "Total /
// moves actually played".
inline float ComparisonScore(PayoffSumMode mode, float total, int games, float neighbours, float unplayed) {
  switch (mode) {
    case PayoffSumMode::kTotal: return total;
    case PayoffSumMode::kPerMovePlayed: return games > 0 ? total / static_cast<float>(games) : unplayed;
    case PayoffSumMode::kPerNeighbour: return total / neighbours;
  }
  return unplayed;
}

}  // namespace zorlan
