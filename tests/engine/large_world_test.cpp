// Worlds beyond 32767 players: their indices are as wide as the largest world needs.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/run_control.h"
#include "engine/option_changes.h"
#include "engine/neighbourhoods.h"
#include "engine/startup.h"
#include "games/game_analysis.h"
#include "engine/transition_rules.h"
#include "strategies/fills.h"

namespace zorlan {
namespace {

constexpr int kUD = 2;  // library entries: pure defector and pure cooperator
constexpr int kUC = 3;

class MutationWatcher : public SimulationObserver {
 public:
  explicit MutationWatcher(int from) : from_(from) {}
  void PlayerMutated(int p) override {
    ++count;
    if (p >= from_) last.insert(p);
  }
  int count = 0;
  std::set<int> last;  // the players from `from` on told mutated

 private:
  int from_;
};

TEST(PlainWorld, HasNoEntrepreneursAndEveryCellPlaysItsNeighbours) {
  PopulationStore s = StartUpStore(3);
  ASSERT_TRUE(CreatePlainWorld(s, {7, 9}, kNoObservers));
  EXPECT_EQ(s.playerCount, 63);
  EXPECT_EQ(s.worldRows, 7);
  EXPECT_EQ(s.worldColumns, 9);
  EXPECT_FALSE(s.worldLattice.has_value());
  for (int p = 1; p <= s.playerCount; ++p) ASSERT_FALSE(IsEntrepreneur(s, Current, p));
  s.settings.options.allPairs = true;
  SelectType(s, 2);  // Moore
  s.settings.nextIterations = 1;
  RunGenerations(s, 1, kNoObservers);
  for (int p = 1; p <= s.playerCount; ++p) ASSERT_EQ(s.memory.MoveCounter(p, 0), 8) << "player " << p;
  PopulationStore refused = StartUpStore(3);
  EXPECT_FALSE(CreatePlainWorld(refused, {2049, 5}, kNoObservers));
  EXPECT_FALSE(CreatePlainWorld(refused, {4, 5}, kNoObservers));
  EXPECT_EQ(refused.playerCount, 0);
}

// The last player of the largest world, N = 2048 x 2048, meets its four neighbours, copies the
// one defector among them and mutates: the minimum that shows no index wraps.
TEST(LargestWorld, ThePlayersNearTheLastIndexMeetCopyAndMutate) {
  PopulationStore s = StartUpStore(5);
  ASSERT_TRUE(CreatePlainWorld(s, {2048, 2048}, kNoObservers));
  const int n = s.playerCount;
  ASSERT_EQ(n, 2048 * 2048);
  std::vector<int> entries(n + 1, kUC);
  entries[n - 1] = kUD;  // the last player's west neighbour
  FillByEntries(s, entries);
  SetEntries(s.matrix, 1.9f, 1.9f, 1, 1, 0, 0, 0, 0);
  DeriveGameAnalysis(s);
  ChooseRule(s, TransitionRule::kMaxiMax);
  ChooseSum(s, PayoffSumMode::kTotal);
  SelectType(s, 0);  // Von Neumann
  SetSameNeighbours(s, true);
  s.settings.nextIterations = 1;
  SimulationOptions& o = s.settings.options;
  o.allPairs = true;
  o.mutationsOn = true;
  s.parameters.minSurviveGeneration = s.parameters.minReproduce = s.parameters.minSurviveToday = 0;
  s.parameters.mutationFrequency = 1;
  MutationWatcher watcher(n - 2048);
  RunGenerations(s, 1, {&watcher, nullptr});

  std::multiset<int> partners;
  for (int j = 1; j <= 4; ++j) partners.insert(s.memory.MeetingPartner(n, j));
  EXPECT_EQ(partners, (std::multiset<int>{2048, n - 2048, n - 2047, n - 1})) << "north, east (wrapped), south (wrapped), west";
  EXPECT_FLOAT_EQ(s.memory.Score(n, 1), 3.0f) << "three cooperators met";
  EXPECT_FLOAT_EQ(s.memory.Score(n - 1, 1), 4 * 1.9f) << "the defector exploited four";
  EXPECT_EQ(s.run.modelChoice[n], n - 1);
  EXPECT_EQ(s.run.modelChoice[n - 2], n - 1);
  EXPECT_EQ(s.run.modelChoice[n - 1024], n - 1024) << "far from the defector nobody copies";
  // The copy of the defector, one variable mutated, is nearer to it than to the cooperator it was.
  EXPECT_LT(GenomeDistance(s.genome[Current][n], s.genome[Previous][n - 1]),
            GenomeDistance(s.genome[Current][n], s.genome[Previous][n]));
  EXPECT_EQ(watcher.count, n) << "every player mutates";
  EXPECT_EQ(watcher.last.size(), 2049u);
  EXPECT_TRUE(watcher.last.count(n));
}

}  // namespace
}  // namespace zorlan
