// View > "Population" driven like a user: the table against the census of the world, the
// chart of the leading strategies' shares, and the frame a selected strategy puts on the board.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <map>

#include "engine/strategy_census.h"
#include "strategies/strategy_library.h"
#include "ui/editors/function_plot.h"
#include "ui/population/board_highlight.h"
#include "ui/population/population_model.h"
#include "ui/population/population_window.h"
#include "ui/simulation/board_model.h"
#include "ui/simulation/board_view.h"
#include "ui/simulation/history_timeline.h"
#include "ui/widgets/run_charts.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::Choose;
using testing::Click;

class PopulationWindowTest : public ::testing::Test {
 protected:
  // Library entry `entry` painted onto the players, as the board paints the SelectedStrategy
  // (entry 1 is the empty cell, which holds no strategy).
  void PaintEntry(int entry, const QList<int>& players) {
    RecordToGenome(store().library.entries[entry], store().genome[Current][0]);
    bench.document.PaintPlayers(players);
  }
  QList<int> Players(int first, int last) const {
    QList<int> players;
    for (int p = first; p <= last; ++p) players.push_back(p);
    return players;
  }
  QString Shown(int row, int column, int role = Qt::DisplayRole) const {
    return table()->model()->data(table()->model()->index(row, column), role).toString();
  }
  void ClickRow(int row) {
    const QRect cell = table()->visualRect(table()->model()->index(row, kNameColumn));
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  }
  QTableView* table() const { return population->Table(); }
  PopulationStore& store() { return bench.document.Store(); }

  testing::WorldOnScreen world{11u};
  Workbench& bench = world.bench;
  SimulationWindow* window = world.simulation;
  PopulationWindow* population = (Choose(window, "mnuPoblacion"), bench.population.data());
};

// At the window's first width every column shows whole, up to "Mean score", in a large font too.
TEST(PopulationWindowWidth, EveryColumnShowsWholeAtTheFirstWidth) {
  const QFont usual = QApplication::font();
  QFont large = usual;
  large.setPointSizeF(usual.pointSizeF() * 1.6);
  QApplication::setFont(large);
  {
    testing::WorldOnScreen world{11u};
    Choose(world.simulation, "mnuPoblacion");
    QTableView* table = world.bench.population->Table();
    QHeaderView* header = table->horizontalHeader();
    const int last = header->count() - 1;
    EXPECT_EQ(table->model()->headerData(last, Qt::Horizontal).toString(), "Mean score");
    EXPECT_LE(header->sectionViewportPosition(last) + header->sectionSize(last), table->viewport()->width());
  }
  QApplication::setFont(usual);
}

TEST_F(PopulationWindowTest, TheTableShowsTheCensusMostHeldFirst) {
  ASSERT_NE(population, nullptr);
  ASSERT_TRUE(population->isVisible());
  const QList<int> first = Players(1, 30), second = Players(50, 61);
  PaintEntry(2, first);
  PaintEntry(3, second);
  auto entrepreneurs = [this](const QList<int>& players) {
    return static_cast<int>(std::count_if(players.begin(), players.end(),
                                          [this](int p) { return IsEntrepreneur(store(), Current, p); }));
  };
  const struct {
    int entry;
    const QList<int>& players;
  } painted[] = {{2, first}, {3, second}};
  for (int row = 0; row < 2; ++row) {
    const auto& [entry, players] = painted[row];
    EXPECT_EQ(Shown(row, kNameColumn), QString::fromStdString(store().library.entries[entry].name));
    EXPECT_EQ(Shown(row, kEntrepreneursColumn).toInt(), entrepreneurs(players));
    EXPECT_EQ(Shown(row, kClientsColumn).toInt(), players.size() - entrepreneurs(players));
    Genome g;
    RecordToGenome(store().library.entries[entry], g);
    EXPECT_EQ(table()->model()->data(table()->model()->index(row, kColoursColumn), Qt::BackgroundRole).value<QColor>(),
              QColor(g.functionColour[0], g.functionColour[1], g.functionColour[2]));
  }
  // Every strategy of the census once, with its holders and mean score, in order of holders.
  const StrategyCensus census = TakeCensus(store(), Current);
  ASSERT_EQ(table()->model()->rowCount(), static_cast<int>(census.groups.size()));
  std::map<QString, const StrategyGroup*> byId;
  for (const StrategyGroup& g : census.groups) byId[QString::fromStdString(StrategyIdText(g.id))] = &g;
  int previous = store().playerCount;
  for (int row = 0; row < table()->model()->rowCount(); ++row) {
    ASSERT_EQ(byId.count(Shown(row, kColoursColumn)), 1u) << row;
    const StrategyGroup& g = *byId[Shown(row, kColoursColumn)];
    byId.erase(Shown(row, kColoursColumn));
    EXPECT_EQ(Shown(row, kClientsColumn).toInt(), g.clients) << row;
    EXPECT_EQ(Shown(row, kEntrepreneursColumn).toInt(), g.entrepreneurs) << row;
    EXPECT_NEAR(Shown(row, kScoreColumn).toDouble(), MeanScore(g), 0.0005) << row;
    EXPECT_LE(Holders(g), previous) << row;
    previous = Holders(g);
  }
  EXPECT_TRUE(byId.empty());
}

TEST_F(PopulationWindowTest, SelectingAStrategyFramesItsCellsOnTheBoard) {
  const QList<int> painted = Players(20, 44);
  PaintEntry(3, painted);
  ClickRow(0);
  ASSERT_NE(population->Highlight(), nullptr);
  EXPECT_EQ(population->Highlight()->Players(), painted);

  // On screen: a framed cell's corner is the frame's, an other cell's is its own colour.
  BoardView* board = window->Board();
  const BoardModel* cells = window->BoardCells();
  const QImage shown = board->viewport()->grab().toImage();
  int framed = 0;
  for (int r = kWrapMargin; r < cells->rowCount() - kWrapMargin; ++r)
    for (int c = kWrapMargin; c < cells->columnCount() - kWrapMargin; ++c) {
      const QPoint corner = board->visualRect(cells->index(r, c)).topLeft();
      const bool inFrame = painted.contains(cells->Player(r, c));
      framed += inFrame;
      if (inFrame) {
        EXPECT_EQ(shown.pixelColor(corner), BoardHighlight::OuterColour()) << r << "," << c;
        EXPECT_EQ(shown.pixelColor(corner + QPoint(1, 1)), BoardHighlight::InnerColour()) << r << "," << c;
      } else {
        EXPECT_EQ(shown.pixelColor(corner), cells->CellColours(r, c).background) << r << "," << c;
      }
    }
  EXPECT_EQ(framed, painted.size());

  // A generation later the frame is on the strategy's holders then.
  Click(window->StartButton(), Qt::RightButton);
  const StrategyCensus census = TakeCensus(store(), Current);
  const int row = population->Model().RowOf(StrategyId(store().genome[Current][0]));
  ASSERT_GE(row, 0);
  ASSERT_NE(population->Highlight(), nullptr);
  QList<int> holders;
  for (int p = 1; p <= store().playerCount; ++p)
    if (census.groupOf[p] == population->Model().GroupIndex(row)) holders.push_back(p);
  EXPECT_NE(holders, painted);  // the generation changed who holds it
  EXPECT_EQ(population->Highlight()->Players(), holders);
  EXPECT_TRUE(table()->selectionModel()->isRowSelected(row));

  // Closing the window takes the frame off the board.
  population->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(board->viewport()->findChild<BoardHighlight*>(), nullptr);
}

// The chart draws, for each leading strategy, its share at every census of the run in its own
// colour, the colour marked beside the strategy in the table.
TEST_F(PopulationWindowTest, TheChartFollowsTheSharesOfTheLeadingStrategies) {
  PaintEntry(2, Players(1, 40));
  std::map<int, std::map<uint64_t, int>> holders;  // generation: strategy: players, as they played
  for (int g = 1; g <= 30; ++g) {
    Click(window->StartButton(), Qt::RightButton);
    if (g % store().parameters.coopCheckPeriod == 0)
      for (const StrategyGroup& group : TakeCensus(store(), Previous).groups) holders[g][group.id] = Holders(group);
  }
  ASSERT_EQ(holders.size(), 3u);
  const uint64_t leading = population->Model().Group(0).id;
  const QColor colour = table()->model()->data(table()->model()->index(0, kColoursColumn), Qt::DecorationRole).value<QColor>();
  ASSERT_TRUE(colour.isValid());
  std::vector<QPointF> expected;
  for (const auto& [g, census] : holders) {
    int all = 0;
    for (const auto& [id, n] : census) all += n;
    expected.emplace_back(g, census.count(leading) ? 100.0 * census.at(leading) / all : 0.0);
  }
  std::vector<QPointF> drawn;
  for (const PlotLine& line : population->Chart()->Lines())
    if (line.colour == colour) {
      if (drawn.empty()) drawn.push_back(line.from);
      drawn.push_back(line.to);
    }
  ASSERT_EQ(drawn.size(), expected.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_DOUBLE_EQ(drawn[i].x(), expected[i].x()) << i;
    EXPECT_NEAR(drawn[i].y(), expected[i].y(), 1e-9) << i;
  }
  // Only the five most held have a line.
  if (table()->model()->rowCount() > 5) {
    EXPECT_FALSE(table()->model()->data(table()->model()->index(5, kColoursColumn), Qt::DecorationRole).isValid());
  }
}

// At a past generation the table shows that generation's strategies as it showed them then, and
// the chart the run as played; back at the present, what was painted since; going on from a past
// generation cuts the chart back to the run kept.
TEST_F(PopulationWindowTest, APastGenerationShowsItsStrategiesAndGoingOnCutsTheChart) {
  store().parameters.coopCheckPeriod = 2;
  store().parameters.mutationFrequency = 0.3f;
  const auto rows = [this] {
    QStringList shown;
    for (int r = 0; r < table()->model()->rowCount(); ++r)
      for (int c = 0; c < table()->model()->columnCount(); ++c) shown << Shown(r, c);
    return shown;
  };
  const auto lastCharted = [this] {
    double last = 0;
    for (const PlotLine& line : population->Chart()->Lines())
      if (line.colour != QColor(Qt::lightGray) && line.colour != kShownGenerationMark) last = std::max(last, line.to.x());
    return last;
  };
  const auto header = [this] { return population->findChild<QLabel*>("lblEstrategias")->text(); };
  const auto mark = [this] {
    std::vector<double> at;
    for (const PlotLine& line : population->Chart()->Lines())
      if (line.colour == kShownGenerationMark) at.push_back(line.from.x());
    return at;
  };
  std::vector<QStringList> live;
  for (int g = 1; g <= 6; ++g) {
    Click(window->StartButton(), Qt::RightButton);
    live.push_back(rows());
  }
  ASSERT_NE(live[2], live[5]);
  EXPECT_EQ(lastCharted(), 6);
  EXPECT_EQ(header(), "Strategies present now, the most held first");
  EXPECT_EQ(mark(), std::vector<double>{6});
  // Players painted after the last generation: the present holds them.
  PaintEntry(2, Players(1, 30));
  const QStringList painted = rows();
  ASSERT_NE(painted, live[5]);
  for (int g = 0; g < 3; ++g) Click(window->Timeline()->BackButton());
  ASSERT_EQ(store().run.generationCounter, 3);
  EXPECT_EQ(rows(), live[2]);
  EXPECT_EQ(lastCharted(), 6);
  EXPECT_EQ(header(), "Strategies at generation 3, the most held first");
  EXPECT_EQ(mark(), std::vector<double>{3});
  for (int g = 0; g < 3; ++g) Click(window->Timeline()->ForwardButton());
  ASSERT_FALSE(bench.document.ShowsPast());
  EXPECT_EQ(rows(), painted);
  for (int g = 0; g < 2; ++g) Click(window->Timeline()->BackButton());
  EXPECT_EQ(rows(), live[3]);
  ASSERT_TRUE(testing::AnswerMessage([&] { Click(window->StartButton(), Qt::RightButton); }));
  ASSERT_EQ(store().run.generationCounter, 5);
  EXPECT_EQ(rows(), live[4]);
  EXPECT_EQ(lastCharted(), 4);
}

}  // namespace
}  // namespace zorlan::ui
