// The world document as the windows hear it: what a press of the start button, a tick of the
// timer and "New" tell them, in the order the world changes.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "files/run_tables.h"
#include "ui/simulation/history_timeline.h"
#include "ui/simulation/simulation_window.h"
#include "ui/world_document.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::Click;

// Records the document's signals by name in `told`, one entry for each emission except for "met",
// so that a test can compare a whole sequence. The world is already on screen when the constructor
// body connects them, so the list holds what the test itself causes.
class WorldDocumentTest : public ::testing::Test {
 protected:
  WorldDocumentTest() {
    testing::Choose(window, "mnuVerMutaciones");  // the log's signals too
    document.Store().parameters.mutationFrequency = 0;
    // One loop can serve these signals because they share a single member-pointer type. The
    // connections come after the menu choice and the parameter change above, which keeps anything
    // those two emit out of `told`.
    const std::pair<void (WorldDocument::*)(), const char*> relayed[] = {
        {&WorldDocument::worldReplaced, "world replaced"},
        {&WorldDocument::worldRefilled, "world refilled"},
        {&WorldDocument::runAboutToToggle, "run about to toggle"},
        {&WorldDocument::runStateChanged, "run state"},
        {&WorldDocument::generationCounted, "counted"},
        {&WorldDocument::generationStarting, "starting"},
        {&WorldDocument::neighboursChanged, "neighbours"},
        {&WorldDocument::mutationLogCleared, "log cleared"},
        {&WorldDocument::mutationLogCompleted, "log completed"},
        {&WorldDocument::generationPlayed, "played"},
        {&WorldDocument::settingsChanged, "settings"},
    };
    for (const auto& [signal, name] : relayed)
      QObject::connect(&document, signal, window, [this, name = name] { told.push_back(name); });
    QObject::connect(&document, &WorldDocument::runSettingsFrozen, window, [this] { told.push_back("frozen"); });
    QObject::connect(&document, &WorldDocument::generationTimed, window, [this] { told.push_back("timed"); });
    // Repeats in a row are folded into one entry, so the expected lists do not depend on how many
    // meetings the selected player has: three emissions running still leave a single "met".
    QObject::connect(&document, &WorldDocument::selectedPlayerMet, window, [this] {
      if (told.empty() || told.back() != "met") told.push_back("met");
    });
  }

  std::vector<std::string> told;  // before the world: its windows still talk as they close
  testing::WorldOnScreen world{5u};
  // This reference and the pointer below are read out of `world`, so they must stay declared after
  // it.
  WorldDocument& document = world.bench.document;
  SimulationWindow* window = world.simulation;
};

TEST_F(WorldDocumentTest, OneGenerationFromTheStartButtonTellsItsStepsInOrder) {
  // The right button plays one generation within the click, so the list is compared straight away.
  // It has no "timed" entry, unlike a generation played by the timer.
  Click(window->StartButton(), Qt::RightButton);
  const std::vector<std::string> expected = {"run about to toggle", "frozen", "counted", "starting", "met",
                                             "log cleared", "log completed", "played", "run state"};
  EXPECT_EQ(told, expected);
}

TEST_F(WorldDocumentTest, TheTimerTellsEachGenerationAndItsDuration) {
  Click(window->StartButton(), Qt::LeftButton);
  // The left click only starts the run; "counted" and the rest wait for the first tick.
  EXPECT_EQ(told, (std::vector<std::string>{"run about to toggle", "frozen", "run state"}));
  told.clear();
  ASSERT_TRUE(QTest::qWaitFor([&] { return document.Store().run.generationCounter >= 1; }));
  window->StopRunning();
  const std::vector<std::string> tick = {"counted", "starting", "met", "log cleared", "log completed", "played", "timed"};
  // More than one tick may pass before the run stops, so only the first seven entries are
  // compared. The list needs at least eight: one whole tick and the "run state" told by the stop.
  ASSERT_GE(told.size(), tick.size() + 1);
  EXPECT_EQ(std::vector<std::string>(told.begin(), told.begin() + tick.size()), tick);
  EXPECT_EQ(told.back(), "run state");
}

TEST_F(WorldDocumentTest, NewTellsTheCountTheGenomesAndTheStoppedRun) {
  Click(window->NewButton(), Qt::LeftButton);
  // "run state" is expected although this test never started a run, and the world is told as
  // refilled, not as replaced.
  EXPECT_EQ(told, (std::vector<std::string>{"counted", "world refilled", "run state"}));
  EXPECT_EQ(document.Store().run.generationCounter, 0);
}

// The run's record for the tables starts anew with the world: after "New", and after another
// world is started from the main window.
TEST_F(WorldDocumentTest, TheRunsRecordFollowsTheGenerationsOfTheWorldShown) {
  for (int g = 0; g < 3; ++g) Click(window->StartButton(), Qt::RightButton);
  ASSERT_EQ(document.Record().generations.size(), 3u);
  EXPECT_EQ(document.Record().generations.back().generation, 3);
  EXPECT_GT(document.Record().generations.back().strategies, 0);
  Click(window->NewButton(), Qt::LeftButton);
  EXPECT_TRUE(document.Record().generations.empty());
  Click(window->StartButton(), Qt::RightButton);
  ASSERT_EQ(document.Record().generations.size(), 1u);
  EXPECT_EQ(document.Record().generations.back().generation, 1);
  Click(world.main->findChild<QPushButton*>("cmdVerPartidas"));
  EXPECT_TRUE(document.Record().generations.empty());
}

// Going on from a past generation cuts the run's record back to it, also when "New" ended that
// run later: the record is the one of the run kept, as if the later generations had not been
// played.
TEST_F(WorldDocumentTest, GoingOnFromAPastGenerationCutsTheRunsRecordBackToIt) {
  document.Store().parameters.coopCheckPeriod = 2;
  HistoryTimeline* timeline = window->Timeline();
  const auto tables = [](const RunRecord& r) { return CooperationSamplesTable(r) + StatsTable(r) + CensusTable(r); };
  std::vector<std::string> played;  // the tables after each generation of the first run
  for (int g = 0; g < 4; ++g) {
    Click(window->StartButton(), Qt::RightButton);
    played.push_back(tables(document.Record()));
  }
  Click(window->NewButton(), Qt::LeftButton);
  std::vector<std::string> renewed;  // and after each of the run "New" began
  for (int g = 0; g < 3; ++g) {
    Click(window->StartButton(), Qt::RightButton);
    renewed.push_back(tables(document.Record()));
  }
  ASSERT_EQ(RecordedCount(document.History()), 7);

  // Back to generation 2 of the new run, then on: its generation 3 again.
  Click(timeline->BackButton());
  ASSERT_TRUE(testing::AnswerMessage([&] { Click(window->StartButton(), Qt::RightButton); }));
  EXPECT_EQ(RecordedCount(document.History()), 7);
  EXPECT_EQ(tables(document.Record()), renewed[2]);

  // Back into the run "New" ended, to its generation 2, then on: its generation 3 again.
  for (int back = 0; back < 5; ++back) Click(timeline->BackButton());
  ASSERT_EQ(document.Store().run.generationCounter, 2);
  ASSERT_TRUE(testing::AnswerMessage([&] { Click(window->StartButton(), Qt::RightButton); }));
  EXPECT_EQ(RecordedCount(document.History()), 3);
  EXPECT_EQ(tables(document.Record()), played[2]);
  // The record of the later run is gone with it: "New" now ends this one.
  Click(window->NewButton(), Qt::LeftButton);
  Click(window->StartButton(), Qt::RightButton);
  Click(timeline->BackButton());
  ASSERT_EQ(document.Store().run.generationCounter, 3);
  ASSERT_TRUE(testing::AnswerMessage([&] { Click(window->StartButton(), Qt::RightButton); }));
  EXPECT_EQ(tables(document.Record()), played[3]);
}

// The question before going on comes from the workbench, which a test answers in place of the
// user: asked once for an edit at a past generation, with what going on would drop.
TEST_F(WorldDocumentTest, GoingOnIsAskedThroughTheWorkbench) {
  struct Answering : GoOnQuestion {
    bool answer = false;
    std::vector<GoingOn> asked;
    bool AskGoOn(const GoingOn& cost) override {
      asked.push_back(cost);
      return answer;
    }
  };
  auto owned = std::make_unique<Answering>();
  Answering* question = owned.get();
  world.bench.goOnQuestion = std::move(owned);
  for (int g = 0; g < 3; ++g) Click(window->StartButton(), Qt::RightButton);
  Click(window->Timeline()->BackButton());
  Click(window->NewButton(), Qt::LeftButton);
  ASSERT_EQ(question->asked.size(), 1u);
  EXPECT_EQ(question->asked[0].generation, 2);
  EXPECT_EQ(question->asked[0].dropped, 1);
  EXPECT_EQ(document.Store().run.generationCounter, 2) << "declined";
  question->answer = true;
  Click(window->NewButton(), Qt::LeftButton);
  EXPECT_EQ(question->asked.size(), 2u);
  EXPECT_EQ(document.Store().run.generationCounter, 0);
  EXPECT_EQ(RecordedCount(document.History()), 2);
  Click(window->NewButton(), Qt::LeftButton);
  EXPECT_EQ(question->asked.size(), 2u) << "at the present nothing is asked";
}

}  // namespace
}  // namespace zorlan::ui
