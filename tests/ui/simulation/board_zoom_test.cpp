// The board's zoom: the ladder of factors, the fit, the keys, the wheel and the menu, the numbers
// hidden in cells too small for them, and the window resized with the board taking the room.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "engine/startup.h"
#include "ui/simulation/board_model.h"
#include "ui/simulation/board_view.h"
#include "ui/simulation/board_zoom.h"
#include "ui/simulation/simulation_window.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::Choose;

TEST(BoardZoomTest, TheLadderRunsFromAQuarterToFourTimesTheCell) {
  EXPECT_EQ(ZoomedCellSize(1), QSize(22, 12));
  // The height at 2 is 23, not twice 12, so the size at another zoom cannot be had by multiplying
  // the size at 1.
  EXPECT_EQ(ZoomedCellSize(2), QSize(44, 23));
  // Steps move along fixed rungs: three up from 1 pass 1.1 and 1.25 to reach 1.5. A zoom between
  // rungs goes to the next one in the direction asked, so 0.8 becomes 0.9 or 0.75. Steps past an
  // end stop there, as 0.3 by -5 does at 0.25.
  const struct {
    double from;
    int steps;
    double expected;
  } cases[] = {{1, 1, 1.1},  {1, -1, 0.9}, {1, 3, 1.5},       {0.8, 1, 0.9}, {0.8, -1, 0.75},
               {4, 1, 4},    {0.25, -1, 0.25}, {0.3, -5, 0.25}, {3.5, 2, 4}, {1, 0, 1}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(SteppedZoom(c.from, c.steps), c.expected) << c.from << " by " << c.steps;
}

TEST(BoardZoomTest, FitIsTheLargestZoomWhoseCellsFit) {
  // The first case is exact: 880 / 40 and 600 / 50 leave 22 x 12 pixels for a cell, its size at
  // zoom 1.
  const struct {
    int rows, columns;
    QSize room;
  } cases[] = {{50, 40, {880, 600}}, {50, 40, {400, 300}}, {9, 9, {150, 80}}, {5, 5, {700, 500}}};
  for (const auto& c : cases) {
    const double zoom = FittingZoom(c.rows, c.columns, c.room);
    const QSize cell = ZoomedCellSize(zoom);
    EXPECT_LE(cell.width() * c.columns, c.room.width()) << c.rows << " x " << c.columns;
    EXPECT_LE(cell.height() * c.rows, c.room.height()) << c.rows << " x " << c.columns;
    // At the largest zoom room may be left over, so only a zoom below it has to be the best fit.
    if (zoom < kLargestZoom) {
      // Cells measure whole pixels, so a slightly larger zoom can give the same cell; the 3 %
      // leaves room for that. One side overflowing is enough.
      const QSize larger = ZoomedCellSize(zoom * 1.03);
      EXPECT_TRUE(larger.width() * c.columns > c.room.width() || larger.height() * c.rows > c.room.height())
          << c.rows << " x " << c.columns << " at " << zoom;
    }
  }
  EXPECT_DOUBLE_EQ(FittingZoom(5, 5, {2000, 2000}), kLargestZoom);
  // Less than a pixel is left for a cell here: the limit is returned even though the board does
  // not fit.
  EXPECT_DOUBLE_EQ(FittingZoom(50, 40, {20, 20}), kSmallestZoom);
}

class BoardZoomWindowTest : public ::testing::Test {
 protected:
  // Asks the window at each call, because some tests replace `window` with one opened for another
  // world.
  BoardView* Board() { return window->Board(); }
  // A world cell's fill on the viewport; row and column in grid coordinates.
  QRect Cell(int row, int column) { return Board()->visualRect(Board()->model()->index(row, column)); }

  testing::WorldOnScreen world;
  SimulationWindow* window = world.simulation;
};

TEST_F(BoardZoomWindowTest, KeysWheelAndMenuChangeTheCellSize) {
  BoardView* board = Board();
  const QSize actual = board->CellSize();
  ASSERT_EQ(actual, QSize(22, 12));
  // Two presses climb from 1 to 1.1 and 1.25; the three minus presses further down pass 1.1 and 1
  // to reach 0.9.
  QTest::keyClick(window, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(board->Zoom(), 1.1);
  QTest::keyClick(window, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(board->Zoom(), 1.25);
  EXPECT_EQ(board->columnWidth(2), board->CellSize().width());
  EXPECT_EQ(board->rowHeight(2), board->CellSize().height());
  EXPECT_GT(board->CellSize().width(), actual.width());
  // The left edges of neighbours lie exactly one cell width apart, so nothing is added between
  // columns.
  EXPECT_EQ(Cell(2, 3).left() - Cell(2, 2).left(), board->CellSize().width());

  QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier);
  QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier);
  QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(board->Zoom(), 0.9);
  EXPECT_LT(board->CellSize().width(), actual.width());

  const QPoint middle = board->viewport()->rect().center();
  // Two wheel notches in one event count as two steps, from 0.9 over 1 to 1.1.
  QWheelEvent up(middle, board->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, 2 * QWheelEvent::DefaultDeltasPerStep),
                 Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(board->viewport(), &up);
  EXPECT_DOUBLE_EQ(board->Zoom(), 1.1);
  // The same wheel without Ctrl must leave the zoom alone.
  QWheelEvent plain(middle, board->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -QWheelEvent::DefaultDeltasPerStep),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(board->viewport(), &plain);
  EXPECT_DOUBLE_EQ(board->Zoom(), 1.1);

  Choose(window, "mnuZoomReal");
  EXPECT_EQ(board->CellSize(), actual);
  EXPECT_EQ(board->columnWidth(2), actual.width());
}

TEST_F(BoardZoomWindowTest, CellsTooSmallForTheNumbersShowOnlyTheirColours) {
  BoardView* board = Board();
  EXPECT_TRUE(board->ShowsNumbers());
  // Two steps down from 1 pass 0.9 and end at 0.75, which is already too small for numbers.
  for (int i = 0; i < 2; ++i) QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier);
  ASSERT_DOUBLE_EQ(board->Zoom(), 0.75);
  EXPECT_FALSE(board->ShowsNumbers());
  QApplication::processEvents();
  // In RGB32 every pixel reads back opaque, as QColor::rgb() gives its colours, so the two values
  // compare directly.
  const QImage shown = board->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (const auto& [row, column] : {std::pair{2, 2}, {6, 6}, {10, 10}}) {
    const QRect cell = Cell(row, column);
    const QRgb background = window->BoardCells()->CellColours(row, column).background.rgb();
    // Every pixel of the cell is compared, so even a fragment of a digit would fail the test.
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x <= cell.right(); ++x)
        ASSERT_EQ(shown.pixel(x, y), background) << row << ", " << column << " at " << x << ", " << y;
  }
  QTest::keyClick(window, Qt::Key_0, Qt::ControlModifier);
  EXPECT_TRUE(board->ShowsNumbers());
}

// "Fit to window" on the largest world in a window too small for it at 100 %, and on the small
// world in a large window: every world cell lies within the board's viewport, without scroll bars.
TEST_F(BoardZoomWindowTest, FitPutsTheWholeBoardInView) {
  PopulationStore& s = world.bench.document.Store();
  ASSERT_TRUE(CreateLatticeWorld(s, {10, 10, 3, 4}, kNoObservers));
  window = OpenSimulationWindow(world.bench);
  // 50 world rows and two margin rows on either side. In grid coordinates the last world cell is
  // therefore row 51, column 41, as in the cases below.
  ASSERT_EQ(window->BoardCells()->rowCount(), 54);
  struct Case {
    QSize window;
    int lastRow, lastColumn;
    bool zoomsIn;
  };
  // At zoom 1 the world block takes 40 x 22 = 880 by 50 x 12 = 600 pixels. The first window cannot
  // give the board that much beside its other parts, the second can give more.
  for (const Case& c : {Case{{1000, 640}, 51, 41, false}, Case{{1400, 1000}, 51, 41, true}}) {
    window->resize(c.window);
    // The new size has to reach the layout before the fit measures the viewport; the second call
    // lets the fit settle before the checks.
    QApplication::processEvents();
    BoardView* board = Board();
    Choose(window, "mnuAjustar");
    QApplication::processEvents();
    const QRect view = board->viewport()->rect();
    EXPECT_EQ(board->Zoom() > 1, c.zoomsIn) << board->Zoom();
    // With the first and the last world cell in view, all those between them are too.
    EXPECT_TRUE(view.contains(Cell(2, 2))) << board->Zoom();
    EXPECT_TRUE(view.contains(Cell(c.lastRow, c.lastColumn))) << board->Zoom();
    EXPECT_FALSE(board->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(board->verticalScrollBar()->isVisible());
  }
}

// A world beyond the main window's bars opens fitted to the window, below the usual smallest
// zoom and without numbers; a click on its last cell chooses the last player as on any board.
TEST_F(BoardZoomWindowTest, ALargeWorldOpensWholeAndItsCellsAnswerClicks) {
  PopulationStore& s = world.bench.document.Store();
  ASSERT_TRUE(CreatePlainWorld(s, {100, 300}, kNoObservers));
  window = OpenSimulationWindow(world.bench);
  window->resize(1000, 700);
  QApplication::processEvents();
  QApplication::processEvents();
  BoardView* board = Board();
  // At 0.25 a cell is still over 5 pixels wide, and 300 columns of that exceed a window of 1000.
  // The board therefore has a limit of its own, SmallestZoom(), below kSmallestZoom.
  EXPECT_LT(board->Zoom(), kSmallestZoom);
  EXPECT_GE(board->Zoom(), board->SmallestZoom());
  EXPECT_FALSE(board->ShowsNumbers());
  const QRect view = board->viewport()->rect();
  // Two margin rows follow the last world row and counting starts at 0: 104 rows give 101, which
  // is 99 + 2.
  const int last = window->BoardCells()->rowCount() - 3;  // the last world row and column, grid coordinates
  const int lastColumn = window->BoardCells()->columnCount() - 3;
  EXPECT_TRUE(view.contains(Cell(2, 2)));
  EXPECT_TRUE(view.contains(Cell(last, lastColumn))) << board->Zoom();
  QTest::mouseClick(board->viewport(), Qt::LeftButton, Qt::NoModifier, Cell(last, lastColumn).center());
  EXPECT_EQ(s.run.selectedPlayer, 100 * 300);
  // Row 2, column 3 is the second cell of the first world row, so player 2.
  QTest::mouseClick(board->viewport(), Qt::LeftButton, Qt::NoModifier, Cell(2, 3).center());
  EXPECT_EQ(s.run.selectedPlayer, 2);
  // Zooming out stops at cells of two pixels.
  for (int i = 0; i < 12; ++i) QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier);
  // Presses beyond the limit change nothing, so 12 need not be the exact number of steps.
  EXPECT_DOUBLE_EQ(board->Zoom(), board->SmallestZoom());
  EXPECT_EQ(board->CellSize(), QSize(2, 2));
}

TEST_F(BoardZoomWindowTest, TheBoardTakesTheRoomOfAResizedWindow) {
  BoardView* board = Board();
  const QSize before = board->size();
  window->resize(window->width() + 200, window->height() + 100);
  QApplication::processEvents();
  // Equality means the board takes all of the added width and height, with no share going to other
  // widgets.
  EXPECT_EQ(board->width(), before.width() + 200);
  EXPECT_EQ(board->height(), before.height() + 100);
  window->resize(window->minimumSizeHint());
  QApplication::processEvents();
  EXPECT_LT(board->height(), before.height());
}

}  // namespace
}  // namespace zorlan::ui
