// The board model: read straight from the store, one change signal per redraw.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QColor>
#include <QFont>
#include <QSignalSpy>

#include "ui/simulation/board_model.h"

namespace zorlan::ui {
namespace {

// A 5 x 5 world whose player p has FunctionColour (p, 2p, 3p) and BugColour (255 - p, 7, 9);
// players 7 and 19 are entrepreneurs.
PopulationStore SmallWorld() {
  PopulationStore s;
  s.worldRows = s.worldColumns = 5;
  s.playerCount = 25;
  // The arrays must be allocated before the loop writes to them. Players count from 1, so index 25
  // has to exist.
  AllocatePopulation(s, 25);
  AllocateLattice(s, 25);
  for (int p = 1; p <= 25; ++p) {
    // The casts lose nothing for 25 players: the largest value here is 3 * 25 = 75, and 255 - p
    // stays between 230 and 254.
    s.genome[Current][p].functionColour = {uint8_t(p), uint8_t(2 * p), uint8_t(3 * p)};
    s.genome[Current][p].bugColour = {uint8_t(255 - p), 7, 9};
  }
  s.entrepreneurFlag[Current][7] = s.entrepreneurFlag[Current][19] = 1;
  return s;
}

TEST(BoardModel, PassesTheItemModelTesterThroughLayoutAndRedraws) {
  PopulationStore s = SmallWorld();
  BoardModel model(s);
  // The tester listens to the model's signals and aborts at the first inconsistency, so it is
  // attached before the first layout.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  model.LayoutBoard();
  model.DrawBoard();
  model.DrawCell(3, 4);
  s.worldRows = 9;
  s.worldColumns = 7;
  // The population grows to 9 * 7 = 63 before the new layout, so every player number on the board
  // has a genome. The margin adds 4 to each side: 13 rows and 11 columns.
  AllocatePopulation(s, 63);
  model.LayoutBoard();
  EXPECT_EQ(model.rowCount(), 13);
  EXPECT_EQ(model.columnCount(), 11);
}

TEST(BoardModel, CellsShowPlayerNumbersColoursAndItalicEntrepreneurs) {
  PopulationStore s = SmallWorld();
  BoardModel model(s);
  model.LayoutBoard();
  ASSERT_EQ(model.rowCount(), 9);
  ASSERT_EQ(model.columnCount(), 9);
  const QModelIndex first = model.index(2, 2), seventh = model.index(3, 3);
  EXPECT_EQ(first.data().toInt(), 1);
  EXPECT_EQ(model.index(6, 6).data().toInt(), 25);
  // The corner wraps diagonally: row and column (0 - 2 + 5) % 5 = 3 give 3 * 5 + 3 + 1 = 19.
  EXPECT_EQ(model.index(0, 0).data().toInt(), 19);
  EXPECT_EQ(model.index(8, 8).data().toInt(), 7);
  EXPECT_EQ(first.data(Qt::BackgroundRole).value<QColor>(), QColor(1, 2, 3));
  EXPECT_EQ(first.data(Qt::ForegroundRole).value<QColor>(), QColor(254, 7, 9));
  EXPECT_EQ(seventh.data().toInt(), 7);
  EXPECT_TRUE(seventh.data(Qt::FontRole).value<QFont>().italic());
  EXPECT_FALSE(first.data(Qt::FontRole).value<QFont>().italic());
  EXPECT_TRUE(first.data(Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(first.data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
}

TEST(BoardModel, ColoursFollowTheStoreAndARedrawIsOneSignalOverTheWorld) {
  PopulationStore s = SmallWorld();
  BoardModel model(s);
  model.LayoutBoard();
  // The spy starts after the layout, so it counts the redraw alone.
  QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
  s.genome[Current][25].functionColour = {10, 20, 30};
  model.DrawBoard();
  ASSERT_EQ(changes.count(), 1);
  const QModelIndex topLeft = changes[0][0].toModelIndex();
  const QModelIndex bottomRight = changes[0][1].toModelIndex();
  // The signal spans the world block only, rows and columns 2 to 6. The margin cells around it are
  // not announced.
  EXPECT_EQ(topLeft, model.index(2, 2));
  EXPECT_EQ(bottomRight, model.index(6, 6));
  EXPECT_EQ(model.index(6, 6).data(Qt::BackgroundRole).value<QColor>(), QColor(10, 20, 30));
}

}  // namespace
}  // namespace zorlan::ui
