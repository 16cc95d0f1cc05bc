// A large world's generation shared among threads plays exactly as on one.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/run_control.h"
#include "engine/neighbourhoods.h"
#include "engine/option_changes.h"
#include "engine/startup.h"
#include "engine/worker_pool.h"
#include "strategies/fills.h"
#include "tests/engine/recording_observer.h"

namespace zorlan {
namespace {

struct Setting {
  const char* name;
  bool lattice;  // entrepreneurs on a lattice, else a world without them where every pair plays
  int type, iterations;
  TransitionRule rule;
  bool mutations, selfPlay, sameNeighbours, successive;
};

// The smallest world whose generations are shared: 260 x 260 players.
PopulationStore Played(const Setting& u, int threads, const EngineObservers& observers = kNoObservers) {
  SetGenerationThreads(threads);
  PopulationStore s = StartUpStore(77);
  if (u.lattice)
    EXPECT_TRUE(CreateLatticeWorld(s, {130, 130, 1, 1}, kNoObservers));
  else
    EXPECT_TRUE(CreatePlainWorld(s, {260, 260}, kNoObservers));
  EXPECT_GE(s.playerCount, kPlayersSharedAmongThreads);
  FillWorld(s, kFillByPortions);
  SimulationOptions& o = s.settings.options;
  o.allPairs = !u.lattice;
  o.selfPlay = u.selfPlay;
  o.mutationsOn = u.mutations;
  o.successiveMoves = u.successive;
  s.parameters.mutationFrequency = 0.2f;
  SelectType(s, u.type);
  SetSameNeighbours(s, u.sameNeighbours);
  ChooseRule(s, u.rule);
  s.settings.nextIterations = static_cast<uint8_t>(u.iterations);
  s.run.selectedPlayer = 260 * 131 + 17;
  RunGenerations(s, 2, observers);
  SetGenerationThreads(1);
  return s;
}

TEST(SharedGeneration, ThreadsGiveTheStoreOfOneThread) {
  const Setting settings[] = {
      {"every pair, Moore, self-play", false, 2, 1, TransitionRule::kMaxiMax, false, true, true, false},
      {"every pair, 24 random neighbours, two iterations", false, 13, 2, TransitionRule::kFermi, true, false, false, false},
      {"every pair, 24 lattice neighbours, successive moves", false, 12, 2, TransitionRule::kBestStrategy, false, true, false, true},
      {"lattice, random neighbours, mutations", true, 13, 2, TransitionRule::kReplicatorDynamics, true, false, false, false},
      {"lattice, best strategy, successive moves", true, 12, 3, TransitionRule::kBestStrategy, true, false, true, true},
  };
  for (const Setting& u : settings) {
    const PopulationStore one = Played(u, 1);
    const PopulationStore five = Played(u, 5);
    EXPECT_GT(one.run.generationCounter, 0);
    EXPECT_TRUE(one == five) << u.name;
  }
}

// A followed world's generations are shared too: the follower hears the selected player's
// meetings, on the calling thread, as it would with one thread.
TEST(SharedGeneration, AFollowedWorldPlaysOnThreadsAsOnOne) {
  const Setting settings[] = {
      {"every pair, Moore, self-play", false, 2, 1, TransitionRule::kMaxiMax, false, true, true, false},
      {"lattice, random neighbours, mutations", true, 13, 2, TransitionRule::kReplicatorDynamics, true, false, false, false},
  };
  for (const Setting& u : settings) {
    RecordingObserver alone, shared;
    const PopulationStore one = Played(u, 1, {&alone, nullptr});
    const PopulationStore five = Played(u, 5, {&shared, nullptr});
    EXPECT_TRUE(one == five) << u.name;
    EXPECT_EQ(shared.calls, alone.calls) << u.name;
    ASSERT_FALSE(alone.meetings.empty()) << u.name;
    ASSERT_EQ(shared.meetings.size(), alone.meetings.size()) << u.name;
    for (size_t i = 0; i < alone.meetings.size(); ++i)
      EXPECT_EQ(std::memcmp(&shared.meetings[i], &alone.meetings[i], sizeof(SelectedMeeting)), 0) << u.name << ", meeting " << i;
  }
}

// Two worlds, and a copy of one, played in turn on the same threads: each keeps what it worked
// out of its own meetings, and plays as it would alone on one thread.
TEST(SharedGeneration, WorldsPlayedInTurnPlayAsAlone) {
  const Setting moore{"Moore", false, 2, 1, TransitionRule::kMaxiMax, false, true, true, false};
  const Setting wide{"24 neighbours", false, 12, 1, TransitionRule::kMaxiMax, false, false, true, false};
  PopulationStore a = Played(moore, 1), b = Played(wide, 1);
  PopulationStore copy = a, alone = a;
  RunGenerations(alone, 2, kNoObservers);
  SetGenerationThreads(5);
  for (int g = 0; g < 2; ++g)
    for (PopulationStore* s : {&a, &b, &copy}) RunGenerations(*s, 1, kNoObservers);
  SetGenerationThreads(1);
  EXPECT_TRUE(a == alone);
  EXPECT_TRUE(copy == alone);
}

}  // namespace
}  // namespace zorlan
