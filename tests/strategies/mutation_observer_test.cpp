/*
 * Checks that Mutate reports its player number to an attached SimulationObserver on each call, in
 * call order and with repeats kept, for a gradual mutation as well as a complete one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../engine/test_world.h"
#include "strategies/mutation.h"

namespace zorlan {
namespace {

struct MutationCounter : SimulationObserver {
  std::vector<int> players;
  void PlayerMutated(int p) override { players.push_back(p); }
};

TEST(MutationObserver, EveryMutateCallIsReported) {
  PopulationStore s = CreatedWorld(3);
  MutationCounter counter;
  const EngineObservers observers{&counter, nullptr};
  for (int p : {4, 9, 4}) Mutate(s, p, observers);
  s.settings.options.completeMutation = true;
  Mutate(s, 2, observers);
  EXPECT_EQ(counter.players, (std::vector<int>{4, 9, 4, 2}));
}

}  // namespace
}  // namespace zorlan
