// The mutations window as the engine writes into it and as a user reads it: one column per
// logged mutation with the mutated variable in bold, the colours before and after, the click
// that switches a column between the logged and the present genome, and its start button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "elision_guard.h"
#include "engine/number_text.h"
#include "player_views_test_support.h"
#include "strategies/mutation.h"
#include "ui/explanation/mutations_window.h"
#include "ui/explanation/player_views.h"
#include "ui/simulation/board_view.h"
#include "ui/simulation/speed_control.h"
#include "ui/widgets/player_colours.h"
#include "ui/widgets/readable_text.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::ClickCell;
using testing::RunGeneration;

std::bitset<kMutationRows> Rows(std::initializer_list<int> rows) {
  std::bitset<kMutationRows> set;
  for (int r : rows) set.set(r);
  return set;
}

class MutationsWindowTest : public ::testing::Test {
 protected:
  MutationsWindowTest() {
    if (!testing::MenuItem(window, "mnuVerMutaciones")->isChecked()) testing::Choose(window, "mnuVerMutaciones");
    testing::Views(window).Mutations().ClearMutationLog();
  }
  PopulationStore& store() { return bench.document.Store(); }
  MutationsModel* Model() { return bench.mutations->Model(); }
  QTableView* Grid() { return bench.mutations->Grid(); }
  QString Text(int row, int column) { return Model()->index(row, column).data().toString(); }
  bool Italic(int row, int column) { return Model()->index(row, column).data(Qt::FontRole).value<QFont>().italic(); }
  QColor Back(int row, int column) { return Model()->index(row, column).data(Qt::BackgroundRole).value<QColor>(); }
  QColor Fore(int row, int column) { return Model()->index(row, column).data(Qt::ForegroundRole).value<QColor>(); }

  // The engine mutates p; its first draw picks `variable` (a seed is searched that makes it so).
  void MutateWith(int p, int variable) {
    store().settings.options.completeMutation = variable == kCompleteMutation;
    for (uint32_t seed = 0;; ++seed) {
      Seed(store().random, seed);
      Random probe = store().random;
      if (variable == kCompleteMutation || IntFloor(Uniform(probe) * 25) == variable) break;
    }
    Mutate(store(), p, bench.document.Observers());
  }

  testing::WorldOnScreen world{13u};
  Workbench& bench = world.bench;
  SimulationWindow* window = world.simulation;
};

TEST_F(MutationsWindowTest, TheMutatedVariableIsBold) {
  struct Case {
    int variable;
    std::bitset<kMutationRows> bold;
  };
  std::bitset<kMutationRows> all;
  all.set();
  all.reset(0);
  const Case cases[] = {{0, Rows({1})},  {4, Rows({7})},   {3, Rows({7})},   {5, Rows({8})},  {16, Rows({19})},
                        {17, Rows({21})}, {19, Rows({23})}, {20, Rows({25})}, {24, Rows({29})}, {kCompleteMutation, all}};
  int column = 0;
  for (const Case& c : cases) {
    const int p = 10 + column;
    const Genome before = store().genome[Current][p];
    MutateWith(p, c.variable);
    const Genome& after = store().genome[Current][p];
    ASSERT_EQ(Model()->columnCount(), column + 1) << "variable " << c.variable;
    EXPECT_EQ(store().run.loggedMutationCount, column + 1);
    const MutationTexts logged = MutationColumnTexts(before, p, "  -> ");
    for (int r = 0; r < kMutationRows; ++r) {
      EXPECT_EQ(Text(r, column), logged[r]) << "variable " << c.variable << ", row " << r;
      EXPECT_EQ(Model()->At(column).bold[r], c.bold[r]) << "variable " << c.variable << ", row " << r;
      EXPECT_FALSE(Italic(r, column));
    }
    for (int r = 1; r <= 6; ++r) {
      EXPECT_EQ(Back(r, column), UserColour(after)) << r;
      EXPECT_EQ(Fore(r, column), ReadableOn(BugColour(after), UserColour(after))) << r;
    }
    for (int r = 7; r < kMutationRows; ++r) {
      EXPECT_EQ(Back(r, column), UserColour(before)) << r;
      EXPECT_EQ(Fore(r, column), ReadableOn(BugColour(before), UserColour(before))) << r;
    }
    ++column;
  }
  EXPECT_EQ(MutatedRows(12), Rows({15}));
  EXPECT_EQ(MutatedRows(22), Rows({27}));
}

TEST_F(MutationsWindowTest, ABugColourMutationKeepingTheBackColourShowsOnlyTheNewTextColour) {
  // "DON'T change back color WHEN only the font color mutates", on in the start-up options word.
  if (!store().settings.options.keepBackColour) testing::Choose(window, "mnuOpcion5");
  ASSERT_TRUE(store().settings.options.keepBackColour);
  const Genome before = store().genome[Current][30];
  MutateWith(30, 1);
  const Genome& after = store().genome[Current][30];
  EXPECT_EQ(after.functionColour, before.functionColour);
  for (int r = 1; r <= 6; ++r) {
    EXPECT_EQ(Back(r, 0), UserColour(before)) << r;
    EXPECT_EQ(Fore(r, 0), ReadableOn(BugColour(after), UserColour(before))) << r;
  }
}

TEST_F(MutationsWindowTest, AGenerationLogsItsMutationsAndShowsTheWindow) {
  store().parameters.mutationFrequency = 1;  // every player mutates
  RunGeneration(window);
  ASSERT_TRUE(bench.mutations);
  EXPECT_TRUE(bench.mutations->isVisible());
  EXPECT_EQ(store().run.loggedMutationCount, 50);
  ASSERT_EQ(Model()->columnCount(), 50) << "the 51st and later mutations are not logged";
  for (int c = 0; c < 50; ++c) {
    const int p = Text(0, c).toInt();
    const MutationTexts now = MutationColumnTexts(store().genome[Current][p], p, "  -> ");
    const auto& bold = Model()->At(c).bold;
    EXPECT_EQ(bold.count(), 1u) << "column " << c;
    // A sensibility mutation redraws all three sensibility rows and marks the one it began with.
    const bool sensibilities = bold[21] || bold[22] || bold[23];
    for (int r = 7; r < kMutationRows; ++r) {
      if (now[r] == Text(r, c)) continue;
      EXPECT_TRUE(bold[r] || (sensibilities && r >= 21 && r <= 23)) << "player " << p << " changed row " << r;
    }
  }

  // Unchecked, the view hides the window, and a generation logs nothing.
  testing::Choose(window, "mnuVerMutaciones");
  EXPECT_FALSE(bench.mutations->isVisible());
  RunGeneration(window);
  EXPECT_EQ(store().run.loggedMutationCount, 50);
  EXPECT_EQ(Model()->columnCount(), 50);
  EXPECT_FALSE(bench.mutations->isVisible());

  // Checked again: the next generation starts a new log.
  store().parameters.mutationFrequency = 0;
  testing::Choose(window, "mnuVerMutaciones");
  RunGeneration(window);
  EXPECT_EQ(store().run.loggedMutationCount, 0);
  EXPECT_EQ(Model()->columnCount(), 0) << "only the label column";
}

TEST_F(MutationsWindowTest, AClickShowsThePresentGenomeAndAnotherRestoresTheLoggedOne) {
  store().genome[Current][40].searchByte = 17;
  MutateWith(40, 20);  // UncerCi
  ASSERT_EQ(Text(7, 0), "16  -> 1");
  MutationTexts logged;
  for (int r = 0; r < kMutationRows; ++r) logged[r] = Text(r, 0);
  const MutationTexts present = MutationColumnTexts(store().genome[Current][40], 40, " -> ");
  ASSERT_NE(logged[25], present[25]);
  const QColor colour = Back(8, 0);

  ClickCell(Grid(), 7, 0);
  EXPECT_EQ(Text(7, 0), "16 -> 1");
  for (int r = 1; r < kMutationRows; ++r) {
    EXPECT_EQ(Text(r, 0), present[r]) << r;
    EXPECT_TRUE(Italic(r, 0)) << r;
  }
  EXPECT_FALSE(Italic(0, 0));
  EXPECT_TRUE(Model()->At(0).bold[25]) << "marks stay";
  EXPECT_EQ(Back(8, 0), colour) << "colours are not changed";

  ClickCell(Grid(), 7, 0);
  EXPECT_EQ(Text(7, 0), "16 -> 1");
  for (int r = 1; r < kMutationRows; ++r) {
    if (r != 7) {
      EXPECT_EQ(Text(r, 0), logged[r]) << r;
    }
    EXPECT_FALSE(Italic(r, 0)) << r;
  }
}

TEST_F(MutationsWindowTest, RestoringBringsBackTheLoggedValuesAfterAnyClicks) {
  const Genome before = store().genome[Current][40];
  MutateWith(40, 8);  // x2 of Ego 0
  const MutationTexts logged = MutationColumnTexts(before, 40, "  -> ");
  for (int row : {0, 0, 11}) ClickCell(Grid(), row, 0);  // present genome, then restore
  for (int r = 1; r < kMutationRows; ++r) {
    if (r == 7) continue;
    EXPECT_EQ(Text(r, 0), logged[r]) << r;
    EXPECT_FALSE(Italic(r, 0)) << r;
  }
  EXPECT_EQ(Text(7, 0), logged[7].left(2) + " -> " + logged[7].right(1));
}

TEST_F(MutationsWindowTest, APaintedPlayerShowsThePaintedGenome) {
  MutateWith(40, 9);
  testing::ClickPlayer(window, 22, Qt::RightButton);
  const testing::GridCell cell = testing::CellOf(window, 40);
  testing::DoubleClickCell(window->Board(), cell.row, cell.column);
  ClickCell(Grid(), 3, 0);
  const MutationTexts painted = MutationColumnTexts(store().genome[Current][22], 40, " -> ");
  for (int r = 1; r < kMutationRows; ++r) EXPECT_EQ(Text(r, 0), painted[r]) << r;
}

TEST_F(MutationsWindowTest, ItsStartButtonPausesAndResumesTheRunAndShowsItsState) {
  MutateWith(40, 9);
  QPushButton* start = bench.mutations->StartButton();
  QTimer* timer = window->GenerationTimer();
  // Both start buttons show the same picture, play or pause as the run is off or on.
  const auto picture = [](QPushButton* button) { return button->icon().pixmap(16, 16).toImage(); };
  const QImage play = picture(start);
  EXPECT_EQ(play, picture(window->StartButton()));
  testing::Click(start, Qt::LeftButton);
  EXPECT_TRUE(store().run.running);
  EXPECT_TRUE(timer->isActive());
  EXPECT_NE(picture(start), play);
  EXPECT_EQ(picture(start), picture(window->StartButton()));
  testing::Click(start, Qt::LeftButton);
  EXPECT_FALSE(store().run.running);
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(picture(start), play);
  testing::Click(start, Qt::RightButton);
  EXPECT_TRUE(store().run.running);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(picture(start), picture(window->StartButton()));
  EXPECT_EQ(QApplication::focusWidget(), window->StartButton());
  window->StopRunning();
}

// The start button shows what the simulation window's shows: pause while the run is on.
TEST_F(MutationsWindowTest, ItsStartButtonShowsThePictureOfTheRun) {
  MutateWith(40, 9);
  const auto picture = [](const QPushButton* button) { return button->icon().pixmap(16).toImage(); };
  const QPushButton* start = bench.mutations->StartButton();
  const QImage play = picture(start);
  EXPECT_EQ(play, picture(window->StartButton()));
  testing::Click(window->StartButton(), Qt::LeftButton);
  EXPECT_NE(picture(start), play);
  EXPECT_EQ(picture(start), picture(window->StartButton()));
  testing::Click(window->StartButton(), Qt::LeftButton);
  EXPECT_EQ(picture(start), play);
}

// A generation of many mutations (every copied genome mutates) fills columns with the widest
// texts; all thirty rows show without scrolling.
TEST_F(MutationsWindowTest, EveryTextFitsItsControlAndAllThirtyRowsShow) {
  store().parameters.mutationFrequency = 1;
  for (int g = 0; g < 3; ++g) RunGeneration(window);
  ASSERT_GT(Model()->columnCount(), 5);
  QTableView* grid = Grid();
  EXPECT_LE(grid->rowViewportPosition(kMutationRows - 1) + grid->rowHeight(kMutationRows - 1),
            grid->viewport()->height());
  const std::vector<std::string> cut = testing::CutTexts(bench.mutations);
  EXPECT_TRUE(cut.empty()) << testing::Listed(cut);
}

// A run on the timer at full speed: once it stops, the grid holds the last generation's log,
// every mutation of it, whatever generations it skipped while the run was on.
TEST_F(MutationsWindowTest, AfterARunTheGridShowsTheLastGenerationsLog) {
  store().parameters.mutationFrequency = 0.2f;
  window->Speed()->Bar()->setValue(window->Speed()->Bar()->maximum());
  testing::Click(window->StartButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([this] { return store().run.generationCounter >= 40; }, 20000));
  testing::Click(window->StartButton(), Qt::LeftButton);
  ASSERT_FALSE(store().run.running);
  const auto& log = store().run;
  ASSERT_GT(log.loggedMutationCount, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Model()->columnCount() == log.loggedMutationCount; }, 20000))
      << Model()->columnCount() << " columns for " << log.loggedMutationCount << " mutations";
  EXPECT_TRUE(bench.mutations->isVisible());
}

}  // namespace
}  // namespace zorlan::ui
