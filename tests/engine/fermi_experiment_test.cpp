// The Fermi rule's best-known experiment on a small torus: cooperators and defectors, R = 1,
// T = b, S = P = 0, noise K = 0.1, von Neumann neighbours, every neighbour pair playing once,
// no self-play, half the players cooperators at random. Cooperators hold about half the
// lattice at b = 1 and die out soon at b = 1.05.
//
// The bands come from the spread over seeds (players updating in lock-step, 60 x 60): at b = 1
// the share averaged over generations 500..1000 was 0.537..0.567 for five seeds (spread 0.01),
// so 0.45..0.65 leaves nine spreads either side; at b = 1.05 the cooperators were gone by
// generation 219 in each of five seeds, so 1000 generations leave four times that.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/option_changes.h"
#include "engine/run_control.h"
#include "games/game_analysis.h"
#include "strategies/fills.h"
#include "tests/engine/test_world.h"

namespace zorlan {
namespace {

constexpr int kUD = 2, kUC = 3;  // library entries: dispositions 0 and 1 whatever they meet
constexpr int kVonNeumann = 0;   // neighbourhood type: the four adjacent cells
constexpr int kSide = 60;

PopulationStore FermiTorus(float b, uint32_t seed) {
  PopulationStore s = StartUpStore(seed);
  EXPECT_TRUE(CreatePlainWorld(s, {kSide, kSide}, kNoObservers));
  std::mt19937 halves(seed);  // the start, apart from the run's own draws
  std::vector<int> entries(s.playerCount + 1, kUC);
  for (int p = 1; p <= s.playerCount; ++p) entries[p] = halves() & 1 ? kUC : kUD;
  FillByEntries(s, entries);
  SetEntries(s.matrix, b, b, 1, 1, 0, 0, 0, 0);
  DeriveGameAnalysis(s);
  ChooseRule(s, TransitionRule::kFermi);
  ChooseSum(s, PayoffSumMode::kTotal);
  s.parameters.noise = 0.1f;
  s.settings.options.mutationsOn = false;
  s.settings.options.allPairs = true;
  s.settings.options.selfPlay = false;
  SetSameNeighbours(s, true);  // copied among the four partners
  ChooseNeighbourhood(s, kVonNeumann, 1, 1);
  return s;
}

float CooperatorShare(const PopulationStore& s) {
  int cooperators = 0;
  for (int p = 1; p <= s.playerCount; ++p) cooperators += s.genome[Current][p].ego[0].y3 != 0;
  return static_cast<float>(cooperators) / static_cast<float>(s.playerCount);
}

TEST(FermiExperiment, CooperatorsHoldAboutHalfAtBOne) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    PopulationStore s = FermiTorus(1.0f, seed);
    RunGenerations(s, 500, kNoObservers);
    double sum = 0;
    for (int g = 0; g < 50; ++g) {
      RunGenerations(s, 10, kNoObservers);
      sum += CooperatorShare(s);
    }
    EXPECT_GT(sum / 50, 0.45) << "seed " << seed;
    EXPECT_LT(sum / 50, 0.65) << "seed " << seed;
  }
}

TEST(FermiExperiment, CooperatorsDieOutAtBOnePointOhFive) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    PopulationStore s = FermiTorus(1.05f, seed);
    int g = 0;
    // Without mutation nobody brings cooperators back: the first generation without one ends it.
    while (g < 1000 && CooperatorShare(s) > 0) {
      RunGenerations(s, 10, kNoObservers);
      g += 10;
    }
    EXPECT_EQ(CooperatorShare(s), 0.0f) << "seed " << seed << ", " << g << " generations";
  }
}

}  // namespace
}  // namespace zorlan
