// Pinned results of short runs from fixed seeds, seeded by each scheme: the sum, which every
// earlier program used and whose pins are those of that program, and SplitMix64, which new runs
// use. Any change in the order of draws or in the order of the arithmetic changes these
// fingerprints; a deliberate change must re-pin them.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "engine/neighbour_lists.h"
#include "games/game_analysis.h"
#include "strategies/fills.h"
#include "tests/engine/fingerprint.h"
#include "tests/engine/test_world.h"

namespace zorlan {
namespace {

uint64_t FingerprintOf(const PopulationStore& s) {
  Fingerprint f;
  f.Add(static_cast<int64_t>(s.run.generationCounter));
  const NeighbourLists lists(s);
  for (int p = 0; p <= s.playerCount; ++p) {
    for (const auto& slot : s.genome) AddGenome(f, slot[p]);
    f.Add(s.memory.Score(p, 0));
    f.Add(s.memory.Score(p, 1));
    f.Add(static_cast<int64_t>(s.run.modelChoice[p]));
    for (int q : lists.Row(p)) f.Add(static_cast<int64_t>(q));
  }
  for (const auto& group : s.cooperation.samples)
    for (float v : group) f.Add(v);
  return f.value();
}

// The fingerprints after `generations` from `s`: {by the sum, by SplitMix64}.
std::pair<uint64_t, uint64_t> PlayedByEachScheme(const PopulationStore& s, int generations) {
  PopulationStore sum = s, mixed = s;
  sum.random.scheme = SeedScheme::Sum;
  mixed.random.scheme = SeedScheme::SplitMix64;
  RunGenerations(sum, generations, kNoObservers);
  RunGenerations(mixed, generations, kNoObservers);
  return {FingerprintOf(sum), FingerprintOf(mixed)};
}

TEST(GoldenTrajectory, StartUpSettings) {
  PopulationStore s = CreatedWorld(20261218);
  s.parameters.mutationFrequency = 0.05f;
  s.parameters.coopCheckPeriod = 2;
  EXPECT_EQ(PlayedByEachScheme(s, 6), std::pair(17624231738757506906u, 11375272842051403285u));
}

TEST(GoldenTrajectory, RandomNeighboursSuccessiveMovesAndSuccessRecords) {
  PopulationStore s = CreatedWorld(777, {4, 3, 2, 3});
  s.parameters.mutationFrequency = 0.1f;
  s.parameters.coopCheckPeriod = 1;
  s.parameters.minSurviveToday = 0.5f;
  s.settings.options.successiveMoves = true;
  s.settings.options.completeMutation = true;
  s.settings.options.indexChecks = {true, true, true};
  s.settings.transitionRule = TransitionRule::kMaxiMax;
  s.settings.payoffSumMode = PayoffSumMode::kPerNeighbour;
  s.settings.recordMode = 1;
  SelectGame(s, 5);  // " Divide the Cake": equilibria 0.1 and 0.1
  DeriveGameAnalysis(s);
  ChooseNeighbourhood(s, 14, 3, 3);
  EXPECT_EQ(PlayedByEachScheme(s, 6), std::pair(13853642615973367636u, 5721566301745065809u));
}

TEST(GoldenTrajectory, BestStrategyOnALibraryFill) {
  PopulationStore s = CreatedWorld(4242);
  FillWorld(s, kFillByPortions);  // by the shares, from the creation's draws on (as zorlan-run --fill portions)
  s.parameters.mutationFrequency = 0.2f;
  s.parameters.minSurviveGeneration = 20;
  s.parameters.minReproduce = 10;
  s.settings.transitionRule = TransitionRule::kBestStrategy;
  s.settings.payoffSumMode = PayoffSumMode::kTotal;
  ChooseNeighbourhood(s, 4, 8, 5);
  EXPECT_EQ(PlayedByEachScheme(s, 6), std::pair(11125565275745008333u, 3664665524635512340u));
}

TEST(GoldenTrajectory, EveryNeighbourPairAndGamesAgainstThemselves) {
  PopulationStore s = CreatedWorld(31, {4, 3, 2, 3});
  s.parameters.mutationFrequency = 0.1f;
  s.parameters.coopCheckPeriod = 1;
  s.parameters.minSurviveToday = 0.25f;
  s.settings.options.allPairs = true;
  s.settings.options.selfPlay = true;
  s.settings.transitionRule = TransitionRule::kMaxiMax;
  s.settings.payoffSumMode = PayoffSumMode::kPerMovePlayed;
  SelectGame(s, 1);  // " Gallina": equilibria 0.5 and 0.5
  DeriveGameAnalysis(s);
  ChooseNeighbourhood(s, 14, 2, 3);
  EXPECT_EQ(PlayedByEachScheme(s, 6), std::pair(4002491269616962043u, 17001903462954676635u));
}

}  // namespace
}  // namespace zorlan
