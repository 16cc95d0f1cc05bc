// The world document as the windows hear it: what a press of the start button, a tick of the
// timer and "New" tell them, in the order the world changes.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "ui/simulation/simulation_window.h"
#include "ui/world_document.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::Click;

class WorldDocumentTest : public ::testing::Test {
 protected:
  WorldDocumentTest() {
    testing::Choose(window, "mnuVerMutaciones");  // the log's signals too
    document.Store().parameters.mutationFrequency = 0;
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
    QObject::connect(&document, &WorldDocument::selectedPlayerMet, window, [this] {
      if (told.empty() || told.back() != "met") told.push_back("met");
    });
  }

  std::vector<std::string> told;  // before the world: its windows still talk as they close
  testing::WorldOnScreen world{5u};
  WorldDocument& document = world.bench.document;
  SimulationWindow* window = world.simulation;
};

TEST_F(WorldDocumentTest, OneGenerationFromTheStartButtonTellsItsStepsInOrder) {
  Click(window->StartButton(), Qt::RightButton);
  const std::vector<std::string> expected = {"run about to toggle", "frozen", "counted", "starting", "met",
                                             "log cleared", "log completed", "played", "run state"};
  EXPECT_EQ(told, expected);
}

TEST_F(WorldDocumentTest, TheTimerTellsEachGenerationAndItsDuration) {
  Click(window->StartButton(), Qt::LeftButton);
  EXPECT_EQ(told, (std::vector<std::string>{"run about to toggle", "frozen", "run state"}));
  told.clear();
  ASSERT_TRUE(QTest::qWaitFor([&] { return document.Store().run.generationCounter >= 1; }));
  window->StopRunning();
  const std::vector<std::string> tick = {"counted", "starting", "met", "log cleared", "log completed", "played", "timed"};
  ASSERT_GE(told.size(), tick.size() + 1);
  EXPECT_EQ(std::vector<std::string>(told.begin(), told.begin() + tick.size()), tick);
  EXPECT_EQ(told.back(), "run state");
}

TEST_F(WorldDocumentTest, NewTellsTheCountTheGenomesAndTheStoppedRun) {
  Click(window->NewButton(), Qt::LeftButton);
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

}  // namespace
}  // namespace zorlan::ui
