// The board's mouse actions driven like a user: a left press shows a player in the panel,
// other presses pick its strategy (Shift pairs two picks for the comparison window), a
// double-click paints one cell, a dragged selection and "Fill" paint ranges.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

#include "player_views_test_support.h"
#include "strategies/strategy_library.h"
#include "ui/explanation/board_painting.h"
#include "ui/explanation/neighbourhood_panel.h"
#include "ui/explanation/player_views.h"
#include "ui/explanation/results_grid.h"
#include "ui/selected_strategy.h"
#include "ui/simulation/board_model.h"
#include "ui/simulation/board_view.h"
#include "ui/widgets/player_colours.h"
#include "ui/widgets/vertical_bar.h"
#include "ui/widgets/readable_text.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::CellOf;
using testing::ClickPlayer;
using testing::GridCell;

// Drives the board with simulated mouse input and checks each action from several sides: the
// population store, the cell backgrounds the model reports, the selected strategy box and the
// panel. Slot 0 of the current genomes holds the picked strategy and the players start at 1, so a
// pick writes slot 0 and the painting gestures copy from it. Most tests therefore pick first and
// paint afterwards. Anchored players are set up through the library lookup below, to tell the
// gestures that overwrite them from those that pass over them. The pairing of picks is tested on a
// separate world of 2000 players, through the pending pick and the emitted signal.
int LibraryEntry(const StrategyLibrary& library, const std::string& name) {
  for (int i = 0; i < kLibrarySize; ++i)
    if (library.entries[i].name == name) return i;
  return -1;
}

class BoardPaintingTest : public ::testing::Test {
 protected:
  PopulationStore& store() { return bench.document.Store(); }
  const Genome& Selected() { return store().genome[Current][0]; }
  QLineEdit* SelectedBox() { return window->SelectedStrategyBox(); }
  NeighbourhoodPanel& Panel() { return testing::Views(window).Panel(); }
  // Asks the model for the background role instead of reading pixels, so it needs no repaint of
  // the view.
  QColor CellBack(int p) {
    const GridCell c = CellOf(window, p);
    return window->BoardCells()->index(c.row, c.column).data(Qt::BackgroundRole).value<QColor>();
  }
  // Player p carries the library's "Cuadro X", an anchored strategy.
  void Anchor(int p) {
    // The genome goes straight into the store, not through the board, so the cell has to be
    // redrawn explicitly afterwards.
    RecordToGenome(store(), LibraryEntry(store().library, "Cuadro X"), p, Current);
    const GridCell c = CellOf(window, p);
    window->BoardCells()->DrawCell(c.row, c.column);
  }

  // Must stay above bench and window: members are initialised in declaration order, and both are
  // taken from it.
  testing::WorldOnScreen world{7u};
  Workbench& bench = world.bench;
  SimulationWindow* window = world.simulation;
};

TEST_F(BoardPaintingTest, LeftPressShowsThePlayerInThePanelAndTheResults) {
  ClickPlayer(window, 23);
  EXPECT_EQ(store().run.selectedPlayer, 23);
  EXPECT_EQ(Panel().PlayerLabel(kPanelCentre)->text(), "23");
  EXPECT_EQ(testing::Views(window).Results().Model()->Text(0, 0), "23");
}

TEST_F(BoardPaintingTest, NeighbourhoodsCannotBeShownAfterChangingTheOptions) {
  ClickPlayer(window, 23);
  testing::Choose(window, "mnuOpcion7");  // "Search always same neighbours when copying"
  // AnswerMessage runs the click and hands back the message it raised, or nothing if there was
  // none.
  const auto message = testing::AnswerMessage([&] { ClickPlayer(window, 40); });
  ASSERT_TRUE(message);
  EXPECT_EQ(message->title, "Info");
  EXPECT_EQ(message->text, "Neighbourhoods can't be shown after changing options.");
  // The refused press leaves both the store and the panel at the player shown before the option
  // changed.
  EXPECT_EQ(store().run.selectedPlayer, 23);
  EXPECT_EQ(Panel().PlayerLabel(kPanelCentre)->text(), "23");
}

TEST_F(BoardPaintingTest, AnyOtherButtonPicksTheWholeStrategy) {
  for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    // Each button gets its own player, so the second pass cannot succeed on what the first one
    // left in slot 0.
    const int p = button == Qt::RightButton ? 30 : 62;
    ClickPlayer(window, p, button);
    const Genome& g = store().genome[Current][p];
    EXPECT_EQ(Selected(), g);
    EXPECT_EQ(SelectedBox()->text(), SensibilitiesText(g));
    EXPECT_EQ(SelectedBox()->palette().color(QPalette::Base), UserColour(g));
    EXPECT_EQ(SelectedBox()->palette().color(QPalette::Text), ReadableOn(BugColour(g), UserColour(g)));
    const GridCell c = CellOf(window, p);
    EXPECT_EQ(window->Board()->currentIndex(), window->BoardCells()->index(c.row, c.column));
    // Player 5 is the one selected in this fresh world, and neither pick moves the selection.
    EXPECT_EQ(store().run.selectedPlayer, 5) << "picking does not select";
  }
}

TEST_F(BoardPaintingTest, DoubleClickPaintsTheCellEvenWhenAnchored) {
  Anchor(50);
  ClickPlayer(window, 12, Qt::RightButton);
  const GridCell c = CellOf(window, 50);
  // Player 50 is anchored, yet a double-click replaces its strategy; "Fill" and a drag leave
  // anchored players alone.
  testing::DoubleClickCell(window->Board(), c.row, c.column);
  EXPECT_EQ(store().genome[Current][50], store().genome[Current][12]);
  EXPECT_EQ(CellBack(50), UserColour(store().genome[Current][12]));
  EXPECT_EQ(Panel().CurrentStrategyBox()->text(), SensibilitiesText(store().genome[Current][12]));
}

TEST_F(BoardPaintingTest, FillPaintsEveryPlayerButTheAnchoredOnes) {
  Anchor(50);
  // Taken by value: a reference would follow the store and hide a change made by the fill.
  const Genome anchored = store().genome[Current][50];
  ClickPlayer(window, 12, Qt::RightButton);
  testing::Click(window->FillButton());
  for (int p = 1; p <= store().playerCount; ++p) {
    const Genome& expected = p == 50 ? anchored : store().genome[Current][12];
    ASSERT_EQ(store().genome[Current][p], expected) << "player " << p;
    EXPECT_EQ(CellBack(p), UserColour(expected)) << "player " << p;
  }
  // The loop starts at player 1, so slot 0 needs its own check.
  EXPECT_EQ(store().genome[Current][0], store().genome[Current][12]) << "the SelectedStrategy stays";
}

TEST_F(BoardPaintingTest, ADragPaintsItsRectangleInEitherDirection) {
  // The rectangle of rows 1..3 and columns 2..4 (players 12, 14, 30 and 32 at its corners);
  // its top-left corner is anchored, so the box of the last cell visited tells the order.
  Anchor(12);
  // Player 57 sits in row 6, column 2, outside the rectangle, so the source of the picked strategy
  // is not itself painted over.
  ClickPlayer(window, 57, Qt::RightButton);
  // A copy of the whole store, made after the anchoring and the pick, so that each direction
  // starts from the same state.
  const PopulationStore before = store();
  struct Case {
    const char* name;
    int from, to;
    // The corner opposite the start. In the second case this is the anchored player 12, whose own
    // strategy is shown in the box although it is not painted.
    int lastVisited;
  };
  for (const Case& c : {Case{"top-left to bottom-right", 12, 32, 32}, Case{"bottom-right to top-left", 32, 12, 12},
                        Case{"bottom-left to top-right", 30, 14, 14}, Case{"top-right to bottom-left", 14, 30, 30}}) {
    // Restoring the store does not go through the board, hence the full redraw that follows.
    store() = before;
    window->BoardCells()->DrawBoard();
    testing::DragCells(window->Board(), CellOf(window, c.from), CellOf(window, c.to));
    for (int p = 1; p <= store().playerCount; ++p) {
      // Players are numbered from 1 along rows of nine: player 32 gives 31 / 9 = 3 and 31 % 9 = 4,
      // the bottom-right corner.
      const int row = (p - 1) / 9, column = (p - 1) % 9;
      const bool inside = row >= 1 && row <= 3 && column >= 2 && column <= 4 && p != 12;
      const Genome& expected = inside ? store().genome[Current][0] : before.genome[Current][p];
      ASSERT_EQ(store().genome[Current][p], expected) << c.name << ", player " << p;
    }
    const Genome& last = store().genome[Current][c.lastVisited];
    EXPECT_EQ(Panel().CurrentStrategyBox()->text(), *CentralStrategyText(last, store().settings.indexSelection))
        << c.name;
    EXPECT_EQ(Panel().CurrentStrategyBox()->palette().color(QPalette::Base), UserColour(last)) << c.name;
  }
  EXPECT_NE(CentralStrategyText(store().genome[Current][12], 7), CentralStrategyText(store().genome[Current][0], 7))
      << "the anchored corner must read differently";
}

TEST_F(BoardPaintingTest, AClickWithoutDragPaintsNothing) {
  ClickPlayer(window, 40, Qt::RightButton);
  const auto before = store().genome;
  ClickPlayer(window, 41);
  ClickPlayer(window, 42, Qt::RightButton);
  auto expected = before;
  // Slot 0 is the one expected difference: the left press on 41 only selects, and the right press
  // on 42 replaces the earlier pick of 40.
  expected[Current][0] = before[Current][42];
  EXPECT_EQ(store().genome, expected);
}

// The largest world, 50 rows by 40 columns, made on the main window's bars: ten
// entrepreneurs per row three columns apart, ten per column four rows apart, then "Start".
class LargeWorldTest : public ::testing::Test {
 protected:
  LargeWorldTest() {
    // Clicks the up arrow until the bar reaches the value; a bar already there or above is left as
    // it is.
    const auto raise = [&](const char* name, int value) {
      auto* bar = world.main->findChild<VerticalBar*>(name);
      while (bar->Value() < value) testing::ClickArrow(bar, testing::Arrow::Up);
    };
    raise("vsbDistCol", 3);
    raise("vsbColEmp", 10);
    raise("vsbDistFil", 4);
    raise("vsbFilEmp", 10);
    testing::Click(world.main->findChild<QPushButton*>("cmdVerPartidas"));
    // Read after the button press, so the tests drive the window of the large world.
    window = world.bench.simulation;
  }

  testing::WorldOnScreen world{3u};
  SimulationWindow* window = nullptr;
};

TEST_F(LargeWorldTest, ShiftPicksPairPlayersForTheComparison) {
  ASSERT_EQ(world.bench.document.Store().playerCount, 2000);
  // The spy has to be connected before the first pick, as it records only signals emitted from
  // then on.
  QSignalSpy compared(&testing::Views(window).Painting(), &BoardPainting::comparisonRequested);
  const auto shiftPick = [&](int p) { ClickPlayer(window, p, Qt::RightButton, Qt::ShiftModifier); };

  shiftPick(1500);
  EXPECT_EQ(testing::Views(window).Painting().PendingPick(), 1500);
  EXPECT_TRUE(compared.isEmpty());
  shiftPick(3);
  ASSERT_EQ(compared.count(), 1);
  // The pair keeps the order of the picks, 1500 before 3, and is not sorted. takeFirst also
  // removes the record, so the count starts again from zero.
  EXPECT_EQ(compared.takeFirst(), (QList<QVariant>{int(Current), 1500, 3}));
  // A Shift pick still copies the strategy into slot 0 like a plain one.
  EXPECT_EQ(world.bench.document.Store().genome[Current][0], world.bench.document.Store().genome[Current][3]);

  // A third Shift pick starts a new pair.
  shiftPick(700);
  EXPECT_TRUE(compared.isEmpty());
  EXPECT_EQ(testing::Views(window).Painting().PendingPick(), 700);

  // A left click in between cancels the first pick; a pick without Shift keeps it.
  ClickPlayer(window, 800);
  EXPECT_FALSE(testing::Views(window).Painting().PendingPick());
  shiftPick(900);
  ClickPlayer(window, 901, Qt::RightButton);
  shiftPick(1999);
  ASSERT_EQ(compared.count(), 1);
  // Player 901 was picked without Shift, so it neither completes the pair nor replaces 900 as its
  // first half.
  EXPECT_EQ(compared.takeFirst(), (QList<QVariant>{int(Current), 900, 1999}));
}

}  // namespace
}  // namespace zorlan::ui
