// Every window opened, closed and opened again as a user does it while a world runs, and the
// simulation window replaced and closed while its views are open. Run under the sanitizers too:
// a filter or a view that outlives the controls it watches shows up here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "player_views_test_support.h"
#include "ui/editors/distribution_window.h"
#include "ui/editors/function_plot.h"
#include "ui/editors/payoffs_window.h"
#include "ui/editors/strategy_editor.h"
#include "ui/explanation/compare_window.h"
#include "ui/explanation/cooperation_window.h"
#include "ui/explanation/details_window.h"
#include "ui/explanation/mutations_window.h"
#include "ui/explanation/results_grid.h"
#include "ui/main/about_box.h"
#include "ui/main/neighbourhoods_dialog.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::Click;

constexpr int kWait = 20000;  // milliseconds; a wait that passes returns at once

class WindowLifetimes : public ::testing::Test {
 protected:
  // Waits for `generations` more generations of the run.
  bool RunsOn(int generations) {
    const int from = bench.document.Store().run.generationCounter;
    return QTest::qWaitFor([&] { return bench.document.Store().run.generationCounter >= from + generations; }, kWait);
  }

  testing::WorldOnScreen world;
  Workbench& bench = world.bench;
  SimulationWindow* window = world.simulation;
};

struct Opening {
  const char* what;
  std::function<void()> open;
  std::function<QWidget*()> opened;
};

// Windows of the program opening over a running world leave it running, the mutations window
// too as it pops up after each generation.
TEST_F(WindowLifetimes, EveryWindowOpensClosesAndOpensAgainDuringARun) {
  const auto editor = [this]() -> QWidget* { return bench.editor; };
  const auto openEditor = [this] { testing::ClickMenuItem(world.main.get(), "Edit strategies", "mnuEditar"); };
  const Opening openings[] = {
      {"the Pay offs button", [&] { Click(window->PayoffsButton()); }, [&]() -> QWidget* { return bench.payoffs; }},
      {"Pay offs > Pay offs", [&] { testing::ClickMenuItem(window, "Pay offs", "mnuPagos"); },
       [&]() -> QWidget* { return bench.payoffs; }},
      {"Cooper.", [&] { Click(window->CooperationButton()); }, [&]() -> QWidget* { return bench.cooperation; }},
      {"the comparison button", [&] { Click(window->CompareButton()); }, [&]() -> QWidget* { return bench.compare; }},
      {"Neighb.", [&] { Click(window->NeighbourhoodsButton()); },
       [&]() -> QWidget* { return bench.neighbourhoods; }},
      {"Edit strategies", openEditor, editor},
      {"Distribute %",
       [&] {
         if (!bench.editor) openEditor();
         Click(bench.editor->findChild<QPushButton*>("cmdDistribuir"));
       },
       [&]() -> QWidget* { return bench.distribution; }},
      {"About...", [&] { testing::ClickMenuItem(world.main.get(), "About...", "mnuAcerca"); },
       [&]() -> QWidget* { return bench.about; }},
      // Once checked, the item leaves the window to pop up again after the next generation.
      {"View > Mutations",
       [&] {
         if (!testing::MenuItem(window, "mnuVerMutaciones")->isChecked())
           testing::ClickMenuItem(window, "View", "mnuVerMutaciones");
       },
       [&]() -> QWidget* { return bench.mutations; }}};
  Click(window->StartButton(), Qt::LeftButton);
  for (const Opening& o : openings) {
    for (int time = 1; time <= 2; ++time) {
      o.open();
      ASSERT_TRUE(QTest::qWaitFor([&] { return o.opened() && o.opened()->isVisible(); }, kWait)) << o.what << time;
      EXPECT_TRUE(RunsOn(3)) << o.what << ", opening " << time;
      o.opened()->close();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_TRUE(bench.document.Store().run.running) << o.what << ", opening " << time;
      EXPECT_TRUE(window->GenerationTimer()->isActive()) << o.what << ", opening " << time;
    }
  }
}

// The details and mutations windows belong to the simulation window: a new world takes them
// away with the old window, and closing the window with them open leaves the program whole.
TEST_F(WindowLifetimes, ANewWorldAndAClosedWindowTakeTheirViewsAlong) {
  testing::Choose(window, "mnuVerMutaciones");
  bench.document.Store().parameters.mutationFrequency = 1;
  testing::ClickPlayer(window, 17);
  testing::RunGeneration(window);
  testing::ClickPlayer(window, 17);
  testing::ClickCell(window->ResultsGrid(), kResultsHeaderRows, 4);
  ASSERT_TRUE(bench.details && bench.mutations);
  Click(window->PayoffsButton());
  Click(window->StartButton(), Qt::LeftButton);
  ASSERT_TRUE(RunsOn(2));

  QPointer<SimulationWindow> first = window;
  QPointer<QWidget> details = bench.details.data(), mutations = bench.mutations.data();
  Click(world.main->findChild<QPushButton*>("cmdVerPartidas"));
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(details.isNull());
  EXPECT_TRUE(mutations.isNull());
  ASSERT_TRUE(bench.simulation);
  EXPECT_FALSE(bench.document.Store().run.running);

  window = bench.simulation;
  testing::Choose(window, "mnuVerMutaciones");
  testing::ClickPlayer(window, 17);
  testing::RunGeneration(window);
  testing::ClickPlayer(window, 17);
  testing::ClickCell(window->ResultsGrid(), kResultsHeaderRows, 4);
  ASSERT_TRUE(bench.details && bench.mutations);
  Click(window->StartButton(), Qt::LeftButton);
  ASSERT_TRUE(RunsOn(2));
  window->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(bench.simulation.isNull());
  EXPECT_TRUE(bench.details.isNull());
  EXPECT_FALSE(bench.document.Store().run.running);
  EXPECT_TRUE(bench.payoffs && bench.payoffs->isVisible());  // not a view of the world

  Click(world.main->findChild<QPushButton*>("cmdVerPartidas"));
  ASSERT_TRUE(bench.simulation);
  const int generations = bench.document.Store().run.generationCounter;
  testing::RunGeneration(bench.simulation);
  EXPECT_EQ(bench.document.Store().run.generationCounter, generations + 1);
}

// The windows that show the run follow a new world, and the comparison of two players of the
// old one closes: after "Start" and after File > Open.
TEST_F(WindowLifetimes, WindowsOfTheOldRunFollowTheNewWorldOrClose) {
  const QTemporaryDir directory;
  const QString saved = directory.filePath("start.dpt");
  world.files->answer = saved;
  testing::Choose(window, "mnuGuardarComo");  // a world at generation 0
  const auto coloured = [this] {
    int lines = 0;
    for (const PlotLine& l : bench.cooperation->Chart()->Lines()) lines += l.colour == QColor(1, 255, 1);
    return lines;
  };
  const std::function<void()> newWorlds[] = {
      [&] { Click(world.main->findChild<QPushButton*>("cmdVerPartidas")); },
      [&] { testing::Choose(world.main.get(), "mnuAbrir"); },
  };
  for (const auto& newWorld : newWorlds) {
    window = bench.simulation;
    for (int g = 0; g < 30; ++g) testing::RunGeneration(window);
    Click(window->CooperationButton());
    Click(window->CompareButton());
    ASSERT_TRUE(bench.cooperation && bench.compare);
    const int before = coloured();
    EXPECT_GT(before, 0);
    for (int g = 0; g < 10; ++g) testing::RunGeneration(window);
    EXPECT_TRUE(QTest::qWaitFor([&] { return coloured() > before; }, kWait)) << "the chart follows the run";
    newWorld();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(bench.cooperation);
    EXPECT_EQ(coloured(), 0) << "the new world has no sample yet";
    EXPECT_TRUE(bench.compare.isNull());
  }
}

}  // namespace
}  // namespace zorlan::ui
