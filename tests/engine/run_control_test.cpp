/*
 * Drives a PopulationStore through the life of a world: creation on a lattice, opening, freezing
 * of the settings, runs on the timer or by single steps, and refilling. Choices made between runs
 * wait in the settings until a freeze puts them in force, and several tests check both sides of
 * that step. Fixed seeds make the outcomes repeatable, so expected values can be literals and
 * whole stores can be compared. Where the order of notifications matters, a RecordingObserver
 * takes them down.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/generation.h"
#include "engine/neighbour_lists.h"
#include "engine/run_control.h"
#include "engine/neighbourhoods.h"
#include "engine/startup.h"
#include "strategies/fills.h"
#include "tests/engine/recording_observer.h"
#include "tests/engine/test_world.h"

namespace zorlan {
namespace {

TEST(CreateWorld, NeedsALatticeOfTheWorldsSize) {
  PopulationStore s;
  s.random.fixedSeed = 1;
  ApplyDefaults(s);
  // Copied so that the whole store can be compared: a refused creation must change nothing at all,
  // not just return false.
  const PopulationStore atStart = s;
  EXPECT_FALSE(CreateWorld(s, kNoObservers)) << "no lattice yet";
  EXPECT_EQ(s, atStart);

  const WorldSize size = BuildEntrepreneurLattice(s);
  s.nextWorldRows = static_cast<int16_t>(size.rows);
  // One column too many is enough for a refusal, because the size asked for must equal that of the
  // lattice built.
  s.nextWorldColumns = static_cast<int16_t>(size.columns + 1);  // the columns bar moved by hand
  const PopulationStore mismatched = s;
  EXPECT_FALSE(CreateWorld(s, kNoObservers));
  EXPECT_EQ(s, mismatched);

  s.nextWorldColumns = static_cast<int16_t>(size.columns);
  RecordingObserver window;
  EXPECT_TRUE(CreateWorld(s, {&window, nullptr}));
  EXPECT_EQ(s.playerCount, 81);
  EXPECT_EQ(window.calls, std::vector<std::string>{"opened"});
}

TEST(CreateWorld, FillsTheWorldAndOpensTheSimulation) {
  const PopulationStore s = CreatedWorld(42);
  ASSERT_EQ(s.playerCount, 81);
  EXPECT_TRUE(s.run.simulationOpen);
  EXPECT_FALSE(s.run.running);
  EXPECT_EQ(s.run.selectedPlayer, 5);
  // Players are numbered 1 to 81 and slot 0 is the scratch strategy, so arrays per player hold 82
  // entries.
  EXPECT_EQ(s.run.modelChoice.size(), 82u);
  // The world wraps round: on 9 by 9 players numbered row by row, the one above player 1 is in the
  // last row, 81 - 9 + 1 = 73.
  EXPECT_EQ(NeighbourLists(s)(1, 0), 73);
  EXPECT_EQ(s.entrepreneurFlag[Current], s.lattice.flags) << "the world takes the lattice built";
  EXPECT_EQ(s.entrepreneurNeighbours[11][0], 65);
  EXPECT_EQ(s.worldLattice, (LatticeShape{3, 3, 2, 2}));
  for (int p = 1; p <= 81; ++p) {
    EXPECT_LT(s.genome[Current][p].searchByte, 24);
    // No generation has been played yet, so the previous one holds empty cells.
    EXPECT_EQ(s.genome[Previous][p].searchByte, kEmptyCellByte);
  }
  EXPECT_EQ(s.memory.MoveCounter(81, -1), 0);
  EXPECT_EQ(s.memory.meetingsSoFar.size(), 82u) << "MoveCounters [0..N][-1]";
  EXPECT_EQ(s.memory.movesPlayed.size(), 82u) << "MoveCounters [0..N][0]";
  PopulationStore again = CreatedWorld(42);
  EXPECT_EQ(again, s) << "the fixed seed gives the same fill";
}

TEST(OpenSimulation, DecodesTheOptionsAndSetsTheScratchStrategy) {
  PopulationStore s = CreatedWorld(3);
  const SimulationOptions& o = s.settings.options;
  EXPECT_EQ(s.settings.nextIterations, 4);
  EXPECT_EQ(s.settings.transitionRule, TransitionRule::kReplicatorDynamics);
  EXPECT_EQ(s.settings.payoffSumMode, PayoffSumMode::kPerMovePlayed);
  EXPECT_EQ(s.settings.indexSelection, 7);
  // Stays 0 until a freeze works it out from the neighbours and the iterations.
  EXPECT_EQ(s.settings.meetingsPerGeneration, 0);
  EXPECT_TRUE(o.mutationsOn);
  EXPECT_EQ(o.indexChecks, (std::array<bool, 3>{true, true, false}));
  const Genome& scratch = s.genome[Current][0];
  EXPECT_EQ(scratch.searchByte, kEmptyCellByte);
  for (const ResponsePoints& points : scratch.ego) EXPECT_EQ(points, (ResponsePoints{0, 25, 25, 75, 75, 100}));
  EXPECT_EQ(scratch.senValC, 1);
  EXPECT_EQ(scratch.senValA, 0);
  EXPECT_EQ(scratch.neighbourMask, 116777215);
  // Both colours of the scratch strategy are set in each generation slot, not just in the current
  // one.
  for (const auto& slot : s.genome) {
    EXPECT_EQ(slot[0].functionColour, (std::array<uint8_t, 3>{255, 255, 255}));
    EXPECT_EQ(slot[0].bugColour, (std::array<uint8_t, 3>{1, 1, 1}));
  }
}

// The sizes follow from the choices: a reserve of 5 times 6 iterations gives a pair memory of 30,
// and 16 neighbours times 6 iterations give 96 meetings.
TEST(FreezeRunSettings, FixesTheRunsSizesAndChoices) {
  PopulationStore s = CreatedWorld(3);
  RecordingObserver window;
  const EngineObservers observers{&window, nullptr};
  SelectType(s, 8);  // 16 random neighbours, reserve 16
  // Comes after SelectType, which sets the reserve to 16 itself and would overwrite the 5.
  SetReserve(s, 5);
  s.settings.nextIterations = 6;
  s.settings.options.successiveMoves = true;
  s.settings.options.indexChecks = {true, false, true};
  s.settings.recordMode = 1;
  FreezeRunSettings(s, observers);
  EXPECT_EQ(s.settings.iterations, 6);
  EXPECT_EQ(s.settings.pairMemoryLength, 30);
  EXPECT_EQ(s.settings.meetingsPerGeneration, 96);
  EXPECT_EQ(s.settings.neighbourhoodInForce, 22);
  EXPECT_TRUE(s.settings.successiveMoves);
  // The first and third checks count as bits: 1 + 4 = 5.
  EXPECT_EQ(s.settings.indexSelection, 5);
  EXPECT_EQ(s.settings.recordMode, 1) << "the results grid decides the record mode";
  FreezeRunSettings(s, observers);
  EXPECT_EQ(window.frozen, (std::vector<bool>{true, false})) << "the grids are resized only for a new M";
  // The lists are announced before the freeze, so a follower told "frozen" can already read the
  // new neighbours. The second freeze finds the same neighbourhood and announces no lists.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"neighbours", "frozen", "frozen"}));
}

TEST(FreezeRunSettings, TakesTheProposedRecordModeUntilAWorldOpens) {
  PopulationStore s = CreatedWorld(3);
  FreezeRunSettings(s, kNoObservers);
  EXPECT_EQ(s.settings.recordMode, 0) << "nothing proposed: the mode stays";
  s.settings.proposedRecordMode = 1;
  EXPECT_EQ(s.settings.recordMode, 0) << "a proposal waits for the start";
  FreezeRunSettings(s, kNoObservers);
  EXPECT_EQ(s.settings.recordMode, 1);
  // Proposing 0 differs from proposing nothing: it takes the mode back from 1 to 0, where an
  // absent proposal would leave it at 1.
  s.settings.proposedRecordMode = 0;
  FreezeRunSettings(s, kNoObservers);
  EXPECT_EQ(s.settings.recordMode, 0);
  s.settings.proposedRecordMode = 1;
  // Opening discards the proposal of 1 made just before, so the freeze below leaves the mode at 0.
  OpenSimulation(s, kNoObservers);
  EXPECT_FALSE(s.settings.proposedRecordMode) << "a world opens with nothing proposed";
  FreezeRunSettings(s, kNoObservers);
  EXPECT_EQ(s.settings.recordMode, 0);
}

// Every player's list as it reads.
std::vector<SlotRow> ListsRead(const PopulationStore& s) {
  // Read through NeighbourLists and not from s.neighbourList, which is empty while the lists
  // follow from the torus alone.
  const NeighbourLists lists(s);
  std::vector<SlotRow> rows;
  for (int p = 0; p <= s.playerCount; ++p) rows.push_back(lists.Row(p));
  return rows;
}

TEST(FreezeRunSettings, RebuildsTheListsForANewCodeOrSameNeighbours) {
  PopulationStore s = CreatedWorld(3);
  const auto geometric = ListsRead(s);
  EXPECT_TRUE(s.neighbourList.empty()) << "the torus's lists are not kept";
  ChooseNeighbourhood(s, 13, 24, 4);
  RunGenerations(s, 1, kNoObservers);
  // An ASSERT, since the checks below prove nothing unless the drawn lists really differ from the
  // geometric ones.
  ASSERT_NE(ListsRead(s), geometric);
  FreezeRunSettings(s, kNoObservers);
  EXPECT_NE(ListsRead(s), geometric) << "same code: the drawn lists stay";
  // Added as a number, which sets the bit correctly because the selected code does not have it
  // yet.
  s.settings.neighbourhoodSelected += kSameNeighboursBit;
  FreezeRunSettings(s, kNoObservers);
  EXPECT_EQ(ListsRead(s), geometric);
  EXPECT_EQ(s.settings.neighbourhoodInForce, 18 + kSameNeighboursBit);
  ChooseNeighbourhood(s, 2, 8, 1);
  EXPECT_TRUE(s.neighbourList.empty()) << "no random slot: the drawn lists are dropped";
  EXPECT_EQ(ListsRead(s), geometric);
}

// A tick plays a generation only while the run is on. ToggleRun looks at that state first: on a
// running world either mode just stops it, and the mode matters only when the world is at rest.
TEST(StartButton, LeftRunsOnTheTimerAnyOtherButtonStepsOnce) {
  PopulationStore s = CreatedWorld(9);
  TimerTick(s, kNoObservers);
  EXPECT_EQ(s.run.generationCounter, 0) << "the timer is off";
  ToggleRun(s, RunMode::OnTimer, kNoObservers);
  EXPECT_TRUE(s.run.running);
  EXPECT_EQ(s.run.generationCounter, 0) << "the first tick runs the first generation";
  TimerTick(s, kNoObservers);
  TimerTick(s, kNoObservers);
  EXPECT_EQ(s.run.generationCounter, 2);
  ToggleRun(s, RunMode::OneGeneration, kNoObservers);
  EXPECT_FALSE(s.run.running) << "any button stops a run";
  // The stopping click plays nothing, so the count stays at 2; the next click, at rest, makes it
  // 3.
  EXPECT_EQ(s.run.generationCounter, 2);
  ToggleRun(s, RunMode::OneGeneration, kNoObservers);
  EXPECT_FALSE(s.run.running);
  EXPECT_EQ(s.run.generationCounter, 3);
  ToggleRun(s, RunMode::OnTimer, kNoObservers);
  StopRun(s);
  TimerTick(s, kNoObservers);
  EXPECT_EQ(s.run.generationCounter, 3) << "losing the focus stops the run";
}

TEST(NewWorld, RefillsAndRestartsTheCount) {
  PopulationStore s = CreatedWorld(12);
  RunGenerations(s, 2, kNoObservers);
  ToggleRun(s, RunMode::OnTimer, kNoObservers);
  const PopulationStore before = s;
  RecordingObserver window;
  // Called while the run is on, to show that a refill also stops it.
  NewWorld(s, kFillRandomly, {&window, nullptr});
  EXPECT_EQ(s.run.generationCounter, 0);
  EXPECT_FALSE(s.run.running);
  EXPECT_NE(s.genome[Current], before.genome[Current]);
  EXPECT_EQ(s.memory.meetingsSoFar, std::vector<uint8_t>(82, 0));
  EXPECT_EQ(s.memory.movesPlayed, std::vector<uint8_t>(82, 0));
  // Two scores for each of the 82 slots, all back to zero.
  EXPECT_EQ(s.memory.scoreTable, std::vector<float>(82 * 2, 0.0f));
  EXPECT_EQ(window.calls, (std::vector<std::string>{"counted", "seeded", "refilled"}));

  NewWorld(s, kFillByPortions, kNoObservers);
  for (int p = 1; p <= 81; ++p) {
    const uint8_t type = s.genome[Current][p].searchByte;
    EXPECT_TRUE(type == 25 || type == 1 || type == 23) << "a library strategy, not " << int(type);
  }
}

TEST(RunSeeds, CreationNewAndEveryGenerationRecordTheSeedTheyStartedWith) {
  // The largest 32-bit seed, so a seed squeezed through a signed or narrower type would show up as
  // a different number.
  constexpr uint32_t kSeed = 4294967295u;
  PopulationStore s = CreatedWorld(kSeed);
  const PopulationStore created = s;
  EXPECT_EQ(s.run.seeds, (RunSeeds{0, kSeed, {}}));
  RunGenerations(s, 3, kNoObservers);
  const auto seedOf = [](int32_t g) { return GenerationSeed(kSeed, g, SeedScheme::SplitMix64); };
  EXPECT_EQ(s.run.seeds, (RunSeeds{0, kSeed, {seedOf(1), seedOf(2), seedOf(3)}}));
  EXPECT_EQ(LastSeed(s.run.seeds), seedOf(3));
  NewWorld(s, kFillRandomly, kNoObservers);
  EXPECT_EQ(s.run.seeds, (RunSeeds{0, kSeed, {}}));
  EXPECT_TRUE(s.genome[Current] == created.genome[Current]) << "with a fixed seed \"New\" fills as the creation did";

  // From the clock, the seeds recorded play the same world and generation again.
  s.random.fixedSeed.reset();
  // Taken after the fixed seed is cleared and before the refill, so the replay can rely on nothing
  // but the recorded seeds.
  const PopulationStore before = s;
  NewWorld(s, kFillRandomly, kNoObservers);
  ToggleRun(s, RunMode::OneGeneration, kNoObservers);
  ASSERT_EQ(s.run.seeds.generations.size(), 1u);
  PopulationStore replay = before;
  // The replay goes by hand through the steps of "New" and one generation, in the same order. The
  // generator is seeded a second time right before RunGeneration, because a draw in between would
  // shift the numbers that the generation gets.
  Seed(replay.random, *s.run.seeds.world);
  FillWorld(replay, 1);
  FreezeRunSettings(replay, kNoObservers);
  ++replay.run.generationCounter;
  AllocateGenerationMemory(replay);
  Seed(replay.random, s.run.seeds.generations[0]);
  RunGeneration(replay, kNoObservers);
  EXPECT_TRUE(replay.genome == s.genome);
  EXPECT_TRUE(replay.memory == s.memory);
}

TEST(StartButton, ARunEndsAtTheLastGenerationTheCounterHolds) {
  PopulationStore s = CreatedWorld(5);
  // One below the largest count: the first tick reaches the maximum, and one more would overflow
  // the signed counter. From there a tick ends the run and a single step plays nothing.
  s.run.generationCounter = std::numeric_limits<int32_t>::max() - 1;
  ToggleRun(s, RunMode::OnTimer, kNoObservers);
  TimerTick(s, kNoObservers);
  EXPECT_EQ(s.run.generationCounter, std::numeric_limits<int32_t>::max());
  // Copied at the maximum, to show that the refused generations record no seed and leave the
  // genomes alone.
  const PopulationStore last = s;
  TimerTick(s, kNoObservers);
  EXPECT_FALSE(s.run.running) << "the run ended";
  ToggleRun(s, RunMode::OneGeneration, kNoObservers);
  EXPECT_EQ(s.run.generationCounter, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(s.run.seeds, last.run.seeds);
  EXPECT_TRUE(s.genome == last.genome);
}

}  // namespace
}  // namespace zorlan
