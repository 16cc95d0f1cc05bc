/*
 * Plays runs with a recorder attached and checks that the history can give back any generation it
 * keeps, within its memory limit, and that a run can go on from a past one. RecordedRun does the
 * bookkeeping: its Witness copies the store as a generation begins and then lets the recorder
 * work, while Tick and Step copy the store once it has been played. ExpectEveryGenerationRebuilt
 * compares these copies with what RebuildStart and ReplayRecorded produce. The later tests cover
 * the events told during a replay, the byte limit and its accounts, forks, saved worlds and
 * look-up by number.
 */
#include "engine/run_history.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/option_changes.h"
#include "files/world_file.h"
#include "games/game_analysis.h"
#include "strategies/fills.h"
#include "strategies/logged_mutations.h"
#include "tests/engine/recording_observer.h"
#include "tests/engine/store_differences.h"
#include "tests/engine/test_world.h"

namespace zorlan {
namespace {

// The store without what a generation lays out anew as it is played.
PopulationStore WithoutMemory(PopulationStore s) {
  // The argument is a copy, so the caller's store keeps its memory.
  s.memory = {};
  s.run.decisions = {};
  return s;
}

// A run followed by a history, with the store saved as every generation began and ended.
struct RecordedRun {
  PopulationStore s;
  RunHistory history;
  // Entry i of both belongs to the same generation, and to record i as long as the history has
  // dropped nothing.
  std::vector<PopulationStore> starts, ends;

  // Saves each start as the engine announces it, then records it.
  class Witness : public HistoryRecorder {
   public:
    explicit Witness(RecordedRun& run) : HistoryRecorder(run.history, run.s), run_(run) {}
    void GenerationBeginning() override {
      // Copied before the base class records, so the saved start owes nothing to what recording
      // does.
      run_.starts.push_back(WithoutMemory(run_.s));
      HistoryRecorder::GenerationBeginning();
    }

   private:
    RecordedRun& run_;
  };

  // The second place is for a mutation capture, which these runs do without.
  EngineObservers Observers() { return {&witness, nullptr}; }
  // Needs a run that is on: otherwise the tick plays nothing and an end is saved without a start,
  // which the size check reports.
  void Tick() {
    TimerTick(s, Observers());
    ends.push_back(s);
  }
  // Needs a stopped run, because on a running one ToggleRun would only stop it and the end saved
  // would belong to no new generation.
  void Step() {
    ToggleRun(s, RunMode::OneGeneration, Observers());
    ends.push_back(s);
  }
  // Plays nothing itself, so it saves no end.
  void Start() { ToggleRun(s, RunMode::OnTimer, Observers()); }

  // Declared last, so the store and the history that it refers to exist before it.
  Witness witness{*this};
};

// Every generation's start and end rebuilt from the history equal the stores saved. Stepped
// through backwards, one store rebuilt again and again, as the views go back through a run.
void ExpectEveryGenerationRebuilt(const RecordedRun& run, const std::string& name) {
  // The loop indexes both vectors by record number, so the counts must agree first. A failed
  // ASSERT leaves this helper, not the test that called it.
  ASSERT_EQ(RecordedCount(run.history), static_cast<int>(run.ends.size())) << name;
  ASSERT_EQ(run.starts.size(), run.ends.size()) << name;
  // Reused without being reset, so each rebuild must overwrite whatever a later generation left in
  // it.
  PopulationStore rebuilt;
  for (int i = RecordedCount(run.history) - 1; i >= 0; --i) {
    RebuildStart(run.history, i, rebuilt);
    // The saved starts were stripped of their memory, so the rebuilt one is stripped for the
    // comparison too.
    EXPECT_TRUE(WithoutMemory(rebuilt) == run.starts[i]) << name << ", start of generation " << i << ": " << Differences(WithoutMemory(rebuilt), run.starts[i]);
    // Turns the start rebuilt just above into the end, in place, so it must follow RebuildStart
    // for the same record. The end is then compared whole, with its memory.
    ReplayRecorded(run.history, i, rebuilt, kNoObservers);
    EXPECT_TRUE(rebuilt == run.ends[i]) << name << ", end of generation " << i << ": " << Differences(rebuilt, run.ends[i]);
    EXPECT_EQ(RecordedGenerationNumber(run.history, i), run.ends[i].run.generationCounter) << name;
    EXPECT_TRUE(run.history.generations[i].start.run.decisions.empty()) << name << ": no decisions kept";
  }
}

// One scenario: a world, its settings, and an edit made from outside in the middle of the run.
// Such an edit cannot be derived by replaying the generation before it, so the history has to
// store it.
struct HistoryCase {
  const char* name;
  std::function<PopulationStore()> world;
  std::function<void(PopulationStore&)> setUp;  // before the run starts
  int editAt;                                   // generations played before the edit
  std::function<void(PopulationStore&)> edit;   // between two generations, with the run stopped
};

PopulationStore SmallWorld() { return CreatedWorld(20261218); }
PopulationStore WiderWorld() { return CreatedWorld(777, {4, 3, 2, 3}); }
PopulationStore ClockWorld() {
  PopulationStore s = CreatedWorld(31);
  // The world was filled from seed 31, but from here on the generations are seeded from the clock.
  // A replay can then succeed only with the seeds the history kept.
  s.random.fixedSeed.reset();
  return s;
}

void Paint(PopulationStore& s, std::initializer_list<int> players) {
  // Painting goes through the scratch slot, so slot 0 changes along with the players and has to be
  // rebuilt too.
  s.genome[Current][0] = s.genome[Current][3];
  for (int p : players) s.genome[Current][p] = s.genome[Current][0];
}

const HistoryCase kCases[] = {
    {"Moore, mutations logged, painted", SmallWorld,
     [](PopulationStore& s) {
       s.parameters.mutationFrequency = 0.2f;
       s.settings.options.viewMutations = true;
       ChooseNeighbourhood(s, 2, 1, 3);
     },
     4, [](PopulationStore& s) { Paint(s, {1, 2, 40, 81}); }},
    {"Von Neumann, Maxi Max, complete mutation, another game", SmallWorld,
     [](PopulationStore& s) {
       s.parameters.mutationFrequency = 0.1f;
       s.settings.options.completeMutation = true;
       ChooseRule(s, TransitionRule::kMaxiMax);
       ChooseSum(s, PayoffSumMode::kTotal);
       ChooseNeighbourhood(s, 0, 1, 4);
     },
     3,
     [](PopulationStore& s) {
       SelectGame(s, 4);
       // Follows SelectGame because the analysis is worked out from the game now chosen.
       DeriveGameAnalysis(s);
       s.parameters.minSurviveGeneration = 0.5f;
     }},
    {"random neighbours, Best Strategy, successive moves, success records, options changed", WiderWorld,
     [](PopulationStore& s) {
       s.settings.options.successiveMoves = true;
       s.settings.recordMode = 1;
       s.parameters.mutationFrequency = 0.05f;
       ChooseRule(s, TransitionRule::kBestStrategy);
       ChooseNeighbourhood(s, 13, 24, 2);
     },
     5,
     [](PopulationStore& s) {
       // The mutation frequency stays at 0.05, so the replay must get the switch right and not
       // just the number.
       s.settings.options.mutationsOn = false;
       ChooseRule(s, TransitionRule::kMaxiMax);
       s.settings.options.indexChecks = {true, false, true};
     }},
    {"full pair records, same neighbours, the dialog's type changed", WiderWorld,
     [](PopulationStore& s) {
       SetSameNeighbours(s, true);
       s.settings.options.successiveMoves = true;
       s.parameters.minSurviveToday = 0.5f;
       ChooseNeighbourhood(s, 4, 2, 3);
     },
     4,
     [](PopulationStore& s) {
       // These choices wait in the settings until the single step after the edit freezes them, so
       // the run changes its neighbourhood and its iterations halfway.
       SelectType(s, 11);
       SetReserve(s, 3);
       s.settings.nextIterations = 5;
     }},
    {"Fermi with mutation, then Maxi Max", SmallWorld,
     [](PopulationStore& s) {
       s.parameters.mutationFrequency = 0.1f;
       s.parameters.noise = 0.5f;
       ChooseRule(s, TransitionRule::kFermi);
       ChooseNeighbourhood(s, 0, 1, 4);
     },
     4, [](PopulationStore& s) { ChooseRule(s, TransitionRule::kMaxiMax); }},
    {"Maxi Max, then Fermi", SmallWorld, [](PopulationStore& s) { ChooseRule(s, TransitionRule::kMaxiMax); }, 2,
     [](PopulationStore& s) { ChooseRule(s, TransitionRule::kFermi); }},
    {"outer random neighbours, \"New\"", SmallWorld, [](PopulationStore& s) { ChooseNeighbourhood(s, 8, 16, 2); }, 5,
     [](PopulationStore& s) { NewWorld(s, 1, kNoObservers); }},
    {"seeded from the clock, the library refilled by shares", ClockWorld,
     [](PopulationStore& s) {
       s.parameters.mutationFrequency = 0.1f;
       ChooseNeighbourhood(s, 14, 3, 2);
     },
     3,
     [](PopulationStore& s) {
       s.library.entries[2].senIC = 70;
       s.library.entries[2].senIA = 30;
       s.library.entries[2].senIP = 0;
       FillWorld(s, 2);
     }},
    {"every neighbour pair plays, then players also play themselves", SmallWorld,
     [](PopulationStore& s) {
       s.settings.options.allPairs = true;
       s.parameters.mutationFrequency = 0.1f;
       ChooseNeighbourhood(s, 3, 8, 2);
     },
     3, [](PopulationStore& s) { s.settings.options.selfPlay = true; }},
    {"a world of another size loaded", SmallWorld, [](PopulationStore& s) { ChooseNeighbourhood(s, 10, 1, 2); }, 4,
     [](PopulationStore& s) {
       PopulationStore other = WiderWorld();
       // Replaces the world by one with another number of players, so stepping back through the
       // history has to change the array sizes as well.
       const LoadOutcome loaded = LoadWorldText(s, WorldText(other), "other.dpt", kNoObservers);
       // On failure this returns from the lambda only, and the scenario goes on with the world it
       // had.
       ASSERT_TRUE(loaded.loaded);
     }},
};

// With an edit after 4 generations, a case plays 4 + 1 + 5 = 10. An interval of 3 spreads several
// keyframes over them, while the default interval tests the setting used in practice.
TEST(RunHistory, RebuildsTheStartAndTheEndOfEveryGeneration) {
  for (const HistoryCase& c : kCases)
    for (int interval : {3, kDefaultKeyframeInterval}) {
      RecordedRun run;
      run.s = c.world();
      run.history.keyframeInterval = interval;
      c.setUp(run.s);
      run.Start();
      for (int g = 0; g < c.editAt; ++g) run.Tick();
      // The run must be at rest before Step, whose click would otherwise stop it instead of
      // playing a generation.
      StopRun(run.s);
      c.edit(run.s);
      run.Step();  // one generation with the right button, which freezes the run's settings again
      run.Start();
      for (int g = 0; g < 5; ++g) run.Tick();
      ExpectEveryGenerationRebuilt(run, std::string(c.name) + ", keyframes every " + std::to_string(interval));
    }
}

// Played again, a generation tells the views what it told them when it was played: the same
// calls in the same order, the SelectedPlayer's meetings and the mutation log.
struct Views : RecordingObserver, MutationCapture {
  // Also empties the captured log, so that mutations of earlier generations do not pile up in a
  // live run, while a replay starts with a fresh capture.
  void MutationLogCleared() override {
    RecordingObserver::MutationLogCleared();
    Clear();
  }
};

// The windows of a live run, which also keep its history.
struct LiveViews : Views {
  // Must be set before the first event arrives, since the overrides use it unchecked.
  HistoryRecorder* recorder = nullptr;
  void GenerationBeginning() override {
    // Starts both lists afresh, so a copy taken after the generation holds the events of that
    // generation alone.
    calls.clear();
    meetings.clear();
    recorder->GenerationBeginning();
  }
  void GenerationPlayed() override {
    Views::GenerationPlayed();
    recorder->GenerationPlayed();
  }
  void GenerationTimed(double seconds) override {
    Views::GenerationTimed(seconds);
    recorder->GenerationTimed(seconds);
  }
};

TEST(RunHistory, AReplayTellsTheViewsWhatThePlayedGenerationTold) {
  PopulationStore s = CreatedWorld(20261218);
  s.parameters.mutationFrequency = 0.3f;
  s.settings.options.viewMutations = true;
  // Selected so that a player with meetings to report is followed; the test requires the meetings
  // to be non-empty.
  s.run.selectedPlayer = 41;  // an entrepreneur
  RunHistory history;
  HistoryRecorder recorder(history, s);
  LiveViews live;
  live.recorder = &recorder;
  std::vector<Views> told;
  const auto keep = [&] {
    for (const LoggedMutation& m : live.Log()) EXPECT_EQ(m.after, s.genome[Current][m.player]) << "the genome it left";
    // Copies just the Views part of the live object, without its recorder, which is all the
    // comparison needs.
    told.push_back(live);
  };
  // Starting and stopping play no generation, so they need no followers.
  ToggleRun(s, RunMode::OnTimer, kNoObservers);
  for (int g = 0; g < 3; ++g) TimerTick(s, {&live, &live}), keep();
  ToggleRun(s, RunMode::OnTimer, kNoObservers);  // stops
  ToggleRun(s, RunMode::OneGeneration, {&live, &live});
  keep();

  ASSERT_EQ(RecordedCount(history), 4);
  for (int i = 0; i < 4; ++i) {
    PopulationStore rebuilt;
    RebuildStart(history, i, rebuilt);
    Views again;
    ReplayRecorded(history, i, rebuilt, {&again, &again});
    EXPECT_EQ(again.calls, told[i].calls) << "generation " << i;
    // Two empty logs would be equal as well, so the replay must have logged something.
    EXPECT_FALSE(again.Log().empty());
    EXPECT_EQ(again.Log(), told[i].Log()) << "generation " << i;
    ASSERT_EQ(again.meetings.size(), told[i].meetings.size()) << "generation " << i;
    EXPECT_FALSE(again.meetings.empty());
    for (size_t k = 0; k < again.meetings.size(); ++k) {
      const SelectedMeeting &a = again.meetings[k], &b = told[i].meetings[k];
      // Compared field by field, in two groups: first the player's own side of the meeting, then
      // the partner's.
      EXPECT_EQ(std::tie(a.move, a.partner, a.si, a.ownCi, a.ownEi, a.ownDisp, a.ownMove),
                std::tie(b.move, b.partner, b.si, b.ownCi, b.ownEi, b.ownDisp, b.ownMove));
      EXPECT_EQ(std::tie(a.partnerCi, a.partnerEi, a.partnerDisp, a.partnerMove),
                std::tie(b.partnerCi, b.partnerEi, b.partnerDisp, b.partnerMove));
    }
  }
  EXPECT_EQ(told[3].calls.back(), "played") << "a single step is not timed, nor is its replay";
  // Record 3 was a single step and has no duration of its own, so the label falls back to record
  // 2, the last tick.
  ASSERT_TRUE(DurationShownAt(history, 3));
  EXPECT_EQ(DurationShownAt(history, 3), history.generations[2].seconds) << "the time label keeps the last one timed";
}

TEST(RunHistory, KeepingItChangesNothingInTheRun) {
  RecordedRun run;
  run.s = SmallWorld();
  // Copied before the run starts, so both stores have the same world and the same fixed seed. One
  // is then played with the recorder and the other without.
  PopulationStore alone = run.s;
  run.s.parameters.mutationFrequency = alone.parameters.mutationFrequency = 0.2f;
  run.Start();
  ToggleRun(alone, RunMode::OnTimer, kNoObservers);
  for (int g = 0; g < 6; ++g) {
    run.Tick();
    TimerTick(alone, kNoObservers);
    // Checked after each tick, so a failure names the first generation in which the two part.
    ASSERT_TRUE(run.s == alone) << "generation " << g << ": " << Differences(run.s, alone);
  }
}

// A run of `generations` on the small world, recorded with keyframes every 4 generations.
RecordedRun RecordedSmallRun(int generations, size_t limit = kDefaultHistoryBytes) {
  RecordedRun run;
  run.s = SmallWorld();
  run.s.parameters.mutationFrequency = 0.1f;
  run.history.keyframeInterval = 4;
  // Set before the first generation, so the limit is at work while the run is recorded.
  run.history.limitBytes = limit;
  run.Start();
  for (int g = 0; g < generations; ++g) run.Tick();
  return run;
}

TEST(RunHistory, DropsTheOldestGenerationsBeyondItsLimit) {
  // A limit halfway between all twelve generations and the least the history can keep of them.
  const size_t twelve = HistoryBytes(RecordedSmallRun(12).history);
  // With no room at all, what remains is the newest keyframe and the generations that depend on
  // it.
  const size_t least = HistoryBytes(RecordedSmallRun(12, 0).history);
  // Lies below the size of the whole run, so something must be dropped, and above the smallest
  // possible size, so the limit can be met.
  const size_t limit = (twelve + least) / 2;
  RecordedRun run = RecordedSmallRun(12, limit);
  const RunHistory& h = run.history;
  EXPECT_LE(HistoryBytes(h), limit);
  EXPECT_GT(h.dropped, 0);
  // Keyframes stand at records 0, 4 and 8. Without its keyframe a later record could not be
  // rebuilt, so records go four at a time.
  EXPECT_EQ(h.dropped % 4, 0) << "a keyframe and the generations taken from it go together";
  EXPECT_EQ(h.dropped + RecordedCount(h), 12);
  const auto expectKeptRebuilt = [&] {
    ASSERT_TRUE(h.generations.front().arrays) << "the oldest kept generation is a keyframe";
    PopulationStore rebuilt;
    for (int i = 0; i < RecordedCount(h); ++i) {
      RebuildEnd(h, i, rebuilt, kNoObservers);
      // The saved ends still count from the start of the run: with 4 dropped, kept record 0 is
      // ends[4].
      const PopulationStore& saved = run.ends[h.dropped + i];
      EXPECT_TRUE(rebuilt == saved) << "kept generation " << i << ": " << Differences(rebuilt, saved);
    }
  };
  expectKeptRebuilt();

  // Takes effect at once, without another generation: of the twelve, records 8 to 11 remain.
  SetHistoryLimit(run.history, 0);
  EXPECT_EQ(RecordedCount(h), 4) << "the newest keyframe and the generations after it are never dropped";
  expectKeptRebuilt();
}

// The room a limit has for a world is a number of generations the history really keeps, every
// generation a keyframe or one in four, with many players changing; a larger world has room
// for fewer.
TEST(RunHistory, ALimitKeepsTheGenerationsItHasRoomFor) {
  const PopulationStore small = SmallWorld();
  // Doubled from 64 KiB until five generations fit, so the test does not depend on how many bytes
  // one takes.
  size_t limit = 1 << 16;
  while (GenerationsWithin(limit, small) < 5) limit *= 2;
  const int64_t room = GenerationsWithin(limit, small);
  for (const int interval : {1, 4}) {
    RecordedRun run;
    run.s = small;
    // A high frequency makes many genomes differ between generations, which makes the records
    // between keyframes costly.
    run.s.parameters.mutationFrequency = 0.6f;
    run.history.keyframeInterval = interval;
    run.history.limitBytes = limit;
    run.Start();
    // Four times as many generations as the estimate has room for, at least 20, so the history has
    // to drop some.
    for (int g = 0; g < 4 * room; ++g) run.Tick();
    EXPECT_GT(run.history.dropped, 0) << interval;
    EXPECT_GE(RecordedCount(run.history), room) << interval;
  }
  PopulationStore large = StartUpStore(3);
  // 200 by 200 is 40,000 players against 81.
  ASSERT_TRUE(CreatePlainWorld(large, {200, 200}, kNoObservers));
  EXPECT_LT(GenerationsWithin(limit, large), room);
  EXPECT_EQ(GenerationsWithin(limit / 64, large), 1) << "the newest generation is kept whatever it takes";
  // A limit of zero answers 0 and not the minimum of one generation given just above.
  EXPECT_EQ(GenerationsWithin(0, small), 0);
}

TEST(RunHistory, MemoryUseIsWhatItHolds) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps its own accounts";
#else
  RecordedRun run = RecordedSmallRun(40);
  RunHistory again;
  again.keyframeInterval = run.history.keyframeInterval;
  // The bytes in use according to the C library's allocator. Between the two readings the loop
  // only records into the new history, so the difference is what that history took.
  const size_t before = mallinfo2().uordblks;
  for (PopulationStore& start : run.starts) RecordGenerationStart(again, start);
  const double allocated = static_cast<double>(mallinfo2().uordblks - before);
  // The allocator rounds blocks up and adds its own bookkeeping, so the two agree within 15
  // percent and not exactly.
  EXPECT_NEAR(static_cast<double>(HistoryBytes(again)), allocated, 0.15 * allocated);
  ClearHistory(again);
  EXPECT_EQ(HistoryBytes(again), 0u);
#endif
}

// Going on from a past generation: the generations after it are dropped, and those played from
// there are recorded from its end.
TEST(RunHistory, GoingOnFromAPastGenerationDropsTheLaterOnes) {
  RecordedRun run = RecordedSmallRun(9);
  PopulationStore& s = run.s;
  // Rebuilds the end of record 4, which is generation 5, straight into the live store that the run
  // goes on from.
  RebuildEnd(run.history, 4, s, kNoObservers);
  // The rebuilt store was saved in the middle of a run and says it is running. Start toggles, so
  // without this line it would stop the run instead of starting it.
  s.run.running = false;
  DropAfter(run.history, 4);
  // Records 0 to 4 remain, so the saved copies are cut to five as well to keep the indices in
  // step.
  run.starts.resize(5);
  run.ends.resize(5);
  // The next generation now starts from something other than the recorded end, as after any edit.
  Paint(s, {7, 8, 9});
  run.Start();
  for (int g = 0; g < 6; ++g) run.Tick();
  ExpectEveryGenerationRebuilt(run, "forked at generation 5");
  // Five kept and six played make eleven records, and the last of them, index 10, is generation
  // 11.
  EXPECT_EQ(RecordedGenerationNumber(run.history, 10), 11);
}

// A world saved at a past generation goes on, loaded, as the run went on from there.
TEST(RunHistory, AWorldSavedAtAPastGenerationResumesThere) {
  RecordedRun run = RecordedSmallRun(8);
  PopulationStore past;
  RebuildEnd(run.history, 3, past, kNoObservers);
  // A world without the run's changes, so what makes it go on alike has to come from the text.
  PopulationStore loaded = SmallWorld();
  ASSERT_TRUE(LoadWorldText(loaded, WorldText(past), "past.dpt", kNoObservers).positioned);
  EXPECT_EQ(loaded.run.generationCounter, 4);
  // Four generations on from generation 4 lead to generation 8, whose end is ends[7].
  RunGenerations(loaded, 4, kNoObservers);
  // Compares the texts, and so just what a world file holds, not the whole stores.
  EXPECT_EQ(WorldText(loaded), WorldText(run.ends[7]));
}

TEST(RunHistory, FindsAGenerationByItsNumber) {
  RecordedRun run = RecordedSmallRun(3);
  // Also stops the run, so the Start below really starts it. Records 0 to 2 are generations 1 to 3
  // and records 3 and 4 are generations 1 and 2 of the new count. Generation 2 is therefore found
  // at 4, generation 3 at 2, and generation 4 not at all.
  NewWorld(run.s, 1, kNoObservers);  // the count starts again
  run.Start();
  run.Tick();
  run.Tick();
  EXPECT_EQ(RecordOfGeneration(run.history, 2), 4) << "the newest that played as generation 2";
  EXPECT_EQ(RecordOfGeneration(run.history, 3), 2);
  EXPECT_EQ(RecordOfGeneration(run.history, 4), -1);
}

}  // namespace
}  // namespace zorlan
