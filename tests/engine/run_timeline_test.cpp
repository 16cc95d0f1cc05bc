#include "engine/run_timeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/run_tables.h"
#include "tests/engine/recording_observer.h"
#include "tests/engine/store_differences.h"
#include "tests/engine/test_world.h"

namespace zorlan {
namespace {

std::string Tables(const RunRecord& r) { return CooperationSamplesTable(r) + StatsTable(r) + CensusTable(r); }

// A world followed by its timeline alone, headless, with the store and the tables saved after
// every generation.
class RunTimelineTest : public ::testing::Test {
 protected:
  RunTimelineTest() { s.parameters.coopCheckPeriod = 2; }

  EngineObservers Observers() { return {&timeline, nullptr}; }
  void Step(int generations = 1) {
    for (int g = 0; g < generations; ++g) {
      ToggleRun(s, RunMode::OneGeneration, Observers());
      ends.push_back(s);
      tables.push_back(Tables(timeline.Record()));
    }
  }

  PopulationStore s = CreatedWorld(20270103);
  RunTimeline timeline{s, kDefaultHistoryBytes, {.strategies = true, .followCheckPeriod = true, .shares = true}};
  std::vector<PopulationStore> ends;
  std::vector<std::string> tables;
};

TEST_F(RunTimelineTest, APastGenerationIsShownAsItEndedAndThePresentComesBackWithWhatTheUserHolds) {
  Step(4);
  EXPECT_EQ(timeline.Shown(), 3);
  EXPECT_EQ(timeline.RecordToShow(3), std::nullopt) << "shown already";
  EXPECT_EQ(timeline.RecordToShow(9), std::nullopt) << "clamped to the last, shown already";
  EXPECT_EQ(timeline.RecordToShow(-2), 0);
  EXPECT_EQ(timeline.GoingOnCost(), std::nullopt) << "at the present nothing is dropped";
  timeline.Show(4, kNoObservers);
  EXPECT_FALSE(timeline.ShowsPast()) << "no generation 4 is kept";

  int starts = 0;
  timeline.Show(1, kNoObservers, [&] {
    ++starts;
    EXPECT_EQ(s.run.generationCounter, ends[0].run.generationCounter) << "the start: the end of the one before";
  });
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(timeline.ShowsPast());
  EXPECT_EQ(timeline.Shown(), 1);
  EXPECT_TRUE(s == ends[1]) << Differences(s, ends[1]);
  ASSERT_TRUE(timeline.GoingOnCost());
  EXPECT_EQ(timeline.GoingOnCost()->generation, ends[1].run.generationCounter);
  EXPECT_EQ(timeline.GoingOnCost()->dropped, 2);

  // The user picks another player at the past generation and walks back to the present.
  s.run.selectedPlayer = 7;
  s.library.entries[0].name = "held";
  timeline.Show(0, kNoObservers);
  EXPECT_EQ(s.run.selectedPlayer, 7);
  timeline.Show(3, kNoObservers);
  EXPECT_FALSE(timeline.ShowsPast());
  PopulationStore present = ends[3];
  present.run.selectedPlayer = 7;
  present.library.entries[0].name = "held";
  EXPECT_TRUE(s == present) << Differences(s, present);
  EXPECT_EQ(Tables(timeline.Record()), tables[3]);
}

// The document hears a replay as it heard the generation played, and passes it on to the
// timeline: a generation played again is neither recorded nor kept twice.
TEST_F(RunTimelineTest, AGenerationPlayedAgainTellsItsFollowersAndIsNotRecordedAgain) {
  s.parameters.mutationFrequency = 0.3f;
  Step(3);
  RecordingObserver views;
  timeline.Show(1, {&views, nullptr});
  EXPECT_EQ(std::count(views.calls.begin(), views.calls.end(), "played"), 1);
  timeline.Show(0, Observers());
  timeline.Show(2, Observers());
  EXPECT_EQ(RecordedCount(timeline.History()), 3);
  EXPECT_EQ(Tables(timeline.Record()), tables[2]);
  EXPECT_TRUE(s == ends[2]) << Differences(s, ends[2]);
}

TEST_F(RunTimelineTest, GoingOnFromAPastGenerationDropsTheLaterOnesAndPlaysTheSameRunOn) {
  Step(4);
  timeline.Show(1, Observers());
  timeline.GoOnFromShown();
  EXPECT_FALSE(timeline.ShowsPast());
  EXPECT_EQ(RecordedCount(timeline.History()), 2);
  EXPECT_EQ(Tables(timeline.Record()), tables[1]);
  EXPECT_TRUE(s == ends[1]) << Differences(s, ends[1]);
  ToggleRun(s, RunMode::OneGeneration, Observers());
  EXPECT_EQ(Tables(timeline.Record()), tables[2]) << "the generation after it, played again";
  EXPECT_TRUE(s == ends[2]) << Differences(s, ends[2]);
}

// "New" ends a run; going back into it and on takes its record back, the later run's gone.
TEST_F(RunTimelineTest, GoingOnIntoARunNewEndedTakesItsRecordBack) {
  Step(3);
  NewWorld(s, 0, Observers());
  EXPECT_EQ(Tables(timeline.Record()), Tables({})) << "the new run's record starts empty";
  Step(2);
  ASSERT_EQ(RecordedCount(timeline.History()), 5);
  timeline.Show(3, Observers());
  timeline.GoOnFromShown();
  EXPECT_EQ(Tables(timeline.Record()), tables[3]) << "the new run's first generation";
  timeline.Show(1, Observers());
  timeline.GoOnFromShown();
  EXPECT_EQ(RecordedCount(timeline.History()), 2);
  EXPECT_EQ(Tables(timeline.Record()), tables[1]);
  // "New" now ends this run, whose record comes back when gone on from again.
  NewWorld(s, 0, Observers());
  Step();
  timeline.Show(0, Observers());
  timeline.GoOnFromShown();
  EXPECT_EQ(Tables(timeline.Record()), tables[0]);
}

TEST_F(RunTimelineTest, WithoutRoomForAHistoryTheRunIsStillRecordedForTheTables) {
  Step(2);
  timeline.SetHistoryLimit(0);
  EXPECT_EQ(RecordedCount(timeline.History()), 0);
  Step();
  EXPECT_EQ(RecordedCount(timeline.History()), 0);
  EXPECT_EQ(timeline.RecordToShow(0), std::nullopt);
  EXPECT_EQ(timeline.Record().generations.size(), 3u);
  EXPECT_FALSE(timeline.Recording());
  // A world opened anew starts both again.
  timeline.SetHistoryLimit(kDefaultHistoryBytes);
  CreateLatticeWorld(s, {}, Observers());
  EXPECT_TRUE(timeline.Record().generations.empty());
  Step();
  EXPECT_EQ(RecordedCount(timeline.History()), 1);
}

}  // namespace
}  // namespace zorlan
