#pragma once
// The random re-pairing of one slot as its steps are written, for tests to compare with.
#include <cmath>
#include <vector>

#include "engine/neighbour_lists.h"
#include "engine/population_store.h"

namespace zorlan {

// The pairing step by step: j moves on one player at a time, and the last player, finding
// only itself free, swaps in for the partner of player N - 1.
inline void StepByStepPairing(PopulationStore& s, int k) {
  const int n = s.playerCount;
  KeepNeighbourLists(s);
  auto& lists = s.neighbourList;
  std::vector<bool> taken(n + 1, false);
  for (int i = 1; i <= n; ++i) {
    int j = static_cast<int>(std::floor(Uniform(s.random) * static_cast<float>(n))) + 1;
    while (taken[j] || j == i) {
      j = j == n ? 1 : j + 1;
      if (i == n && !taken[n]) {
        const int x = lists[n - 1][k];
        taken[x] = false;
        lists[n - 1][k] = n;
        lists[n][k + 12] = n - 1;
        j = x;
      }
    }
    lists[i][k] = j;
    lists[j][k + 12] = i;
    taken[j] = true;
  }
}

}  // namespace zorlan
