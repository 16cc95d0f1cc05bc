// The interaction details window opened like a user opens it: a player chosen on the board,
// a generation run, a "Num" cell of the results grid clicked. Shown are how the player B saw
// the moves of A: the red row, the rows B's memory drew on in bold, B's estimate and, with
// successive moves, what B saw of A's current move.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>

#include "elision_guard.h"
#include "engine/number_text.h"
#include "player_views_test_support.h"
#include "ui/explanation/details_window.h"
#include "ui/explanation/player_views.h"
#include "ui/explanation/results_grid.h"
#include "ui/main/neighbourhoods_dialog.h"
#include "ui/widgets/player_colours.h"
#include "ui/widgets/readable_text.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::ClickCell;
using testing::ClickPlayer;
using testing::RunGeneration;

// Client 16 plays with entrepreneurs 17 (east) and 14; 17 plays with its 24 clients.
constexpr int kClient = 16;
constexpr int kEntrepreneur = 17;
const QColor kRed(255, 0, 0);

class DetailsWindowTest : public ::testing::Test {
 protected:
  PopulationStore& store() { return bench.document.Store(); }
  ResultsModel* Results() { return testing::Views(window).Results().Model(); }
  DetailsModel* Details() { return bench.details->Model(); }
  QString Box(const char* name) { return bench.details->findChild<QLineEdit*>(name)->text(); }
  QLabel* Label(const char* name) { return bench.details->findChild<QLabel*>(name); }

  // b plays the generation with this search byte and is shown in the results grid.
  void PlayWith(int b, uint8_t searchByte) {
    store().genome[Current][b].searchByte = searchByte;
    ClickPlayer(window, b);
    RunGeneration(window);
    ClickPlayer(window, b);
  }
  // The "Num" cell of the results row listing `partner` for the (occurrence + 1)-th time.
  void ClickNum(int partner, int occurrence, Qt::MouseButton button) {
    int seen = 0;
    for (int r = kResultsHeaderRows; r < Results()->rowCount(); ++r) {
      if (Results()->Text(r, 4) != QString::number(partner) || seen++ < occurrence) continue;
      ClickCell(window->ResultsGrid(), r, 4, button);
      return;
    }
    FAIL() << "no row " << occurrence << " with partner " << partner;
  }
  int ListedRows() {
    int r = 1;
    while (r <= Details()->rowCount() && !Details()->Text(r, 1).isEmpty()) ++r;
    return r - 1;
  }
  int RedRow() {
    for (int r = 1; r <= ListedRows(); ++r)
      if (Details()->Background(r, 4) == kRed) return r;
    return 0;
  }
  std::vector<int> BoldRows() {
    std::vector<int> rows;
    for (int r = 1; r <= ListedRows(); ++r) {
      EXPECT_EQ(Details()->Bold(r, 6), Details()->Bold(r, 7)) << r;
      if (Details()->Bold(r, 6)) rows.push_back(r);
    }
    return rows;
  }
  QString Mean(const std::vector<int>& rows, int column) {
    float sum = 0;
    for (int r : rows) sum += Details()->Text(r, column).toFloat();
    return QString::fromStdString(RoundedText(sum / static_cast<float>(rows.size()), 3));
  }

  testing::WorldOnScreen world{5u};
  Workbench& bench = world.bench;
  SimulationWindow* window = world.simulation;
};

TEST_F(DetailsWindowTest, BoldRowsAreTheOnesTheEstimateDrewOn) {
  struct Case {
    const char* name;
    uint8_t searchByte;
    int occurrence;
    bool pairRecord;  // bold rows are B's earlier meetings with A, else the rows just above R
    size_t bold;
  };
  for (const Case& c : {Case{"type 8, depth 3, fourth meeting", 8 + 3, 3, true, 3},
                        Case{"type 8, depth 3, first meeting", 8 + 3, 0, false, 3},
                        Case{"type 16, depth 2, third meeting", 16 + 2, 2, false, 2}}) {
    PlayWith(kClient, c.searchByte);
    ClickNum(kEntrepreneur, c.occurrence, Qt::LeftButton);
    ASSERT_TRUE(bench.details) << c.name;
    const int red = RedRow();
    ASSERT_GT(red, static_cast<int>(c.bold)) << c.name;
    EXPECT_EQ(Details()->Text(red, 2), QString::number(kClient)) << c.name;
    std::vector<int> expected;
    for (int r = red - 1; r >= 1 && expected.size() < c.bold; --r)
      if (!c.pairRecord || Details()->Text(r, 2) == QString::number(kClient)) expected.insert(expected.begin(), r);
    EXPECT_EQ(BoldRows(), expected) << c.name;
    EXPECT_EQ(Box("txtMediaIc"), Mean(expected, 6)) << c.name;
    EXPECT_EQ(Box("txtMediaIa"), Mean(expected, 7)) << c.name;
    EXPECT_FALSE(bench.details->findChild<QLineEdit*>("txtMediaIc")->font().italic()) << c.name;
    EXPECT_EQ(Box("txtProf"), QString("%1  -> %2").arg(c.searchByte & 24).arg(c.searchByte & 7)) << c.name;
  }
}

TEST_F(DetailsWindowTest, APartnerWithoutDataIsAssumedInItalics) {
  PlayWith(kClient, 0 + 2);  // type 0 remembers 17 only from their own meetings
  ClickNum(kEntrepreneur, 0, Qt::LeftButton);
  ASSERT_TRUE(bench.details);
  ASSERT_GT(RedRow(), 1);
  const int16_t uncer = store().genome[Previous][kClient].uncerCopy;
  EXPECT_EQ(Box("txtMediaIc"), QString::fromStdString(ShortestText(static_cast<float>(uncer & 127) / 100.0f)));
  EXPECT_EQ(Box("txtMediaIa"), QString::fromStdString(ShortestText(static_cast<float>((uncer & 16256) / 128) / 100.0f)));
  EXPECT_TRUE(bench.details->findChild<QLineEdit*>("txtMediaIc")->font().italic());
  EXPECT_TRUE(bench.details->findChild<QLineEdit*>("txtMediaIa")->font().italic());
  EXPECT_TRUE(BoldRows().empty());
}

TEST_F(DetailsWindowTest, TheRedRowOfALateMeetingIsScrolledIntoView) {
  ClickPlayer(window, kEntrepreneur);
  RunGeneration(window);
  ClickPlayer(window, kEntrepreneur);
  // Grid row 41 lists the entrepreneur's 40th meeting; the right button explains its own list.
  const QString partner = Results()->Text(41, 4);
  ClickCell(window->ResultsGrid(), 41, 4, Qt::RightButton);
  ASSERT_TRUE(bench.details);
  EXPECT_EQ(RedRow(), 40);
  EXPECT_EQ(bench.details->FirstShownRow(), 8);
  for (int c = 0; c < 10; ++c) {
    EXPECT_EQ(Details()->Background(40, c) == kRed, c >= 4) << c;
    if (c >= 4) {
      EXPECT_EQ(Details()->Foreground(40, c), QColor(Qt::white)) << c;
    }
  }
  EXPECT_EQ(Label("lblNumRival")->text(), QString::number(kEntrepreneur));
  EXPECT_EQ(Label("lblNumSubRival")->text(), partner);
  const Genome& a = store().genome[Previous][kEntrepreneur];
  EXPECT_EQ(Label("lblNumRival")->palette().color(QPalette::Window), UserColour(a));
  EXPECT_EQ(Label("lblNumRival")->palette().color(QPalette::WindowText), ReadableOn(BugColour(a), UserColour(a)));
  EXPECT_EQ(Details()->Text(40, 0), "40 (1) -> 40");
  EXPECT_EQ(Details()->Text(40, 1), QString::number(kEntrepreneur));
  EXPECT_EQ(Details()->Text(40, 2), partner);
  EXPECT_EQ(Details()->Background(40, 2), UserColour(store().genome[Previous][partner.toInt()]));

  // An early meeting leaves the grid at its top.
  ClickCell(window->ResultsGrid(), 20, 4, Qt::RightButton);
  EXPECT_EQ(RedRow(), 19);
  EXPECT_EQ(bench.details->FirstShownRow(), 1);
}

TEST_F(DetailsWindowTest, RowsShowBothSidesAsTheResultsGridRecomputesThem) {
  PlayWith(kClient, 16 + 3);
  ClickNum(kEntrepreneur, 1, Qt::RightButton);  // the client's own meetings
  ASSERT_TRUE(bench.details);
  const int red = RedRow();
  ASSERT_GT(red, 0);
  // The red row is the results grid's row red + 1: the same meeting seen from the client.
  const int results = red + 1;
  ASSERT_EQ(Results()->Text(results, 4), QString::number(kEntrepreneur));
  const QStringList disp = Details()->Text(red, 4).split(" - ");
  ASSERT_EQ(disp.size(), 2);
  EXPECT_EQ(QString::fromStdString(RoundedText(disp[0].toFloat(), 2)), Results()->Text(results, 3));
  EXPECT_EQ(QString::fromStdString(RoundedText(disp[1].toFloat(), 2)), Results()->Text(results, 7));
  EXPECT_EQ(Details()->Text(red, 0), QString("%1 (2) -> %1").arg(red));
  const float recorded = store().memory.HistoryCi(kClient)[red] - store().memory.HistoryCi(kClient)[red - 1];
  EXPECT_EQ(Details()->Text(red, 6), QString::fromStdString(RoundedText(recorded, 3)));
}

TEST_F(DetailsWindowTest, SuccessiveMovesShowWhatTheFollowerSawOfTheLeadersMove) {
  testing::Choose(window, "mnuOpcion4");  // "Sucesive moves"
  PlayWith(kClient, 16 + 1);              // depth 1: only the current move counts
  ClickNum(kEntrepreneur, 1, Qt::LeftButton);
  ASSERT_TRUE(bench.details);
  const int red = RedRow();
  ASSERT_GT(red, 0);
  EXPECT_TRUE(Details()->Bold(red, 6));
  EXPECT_TRUE(Details()->Bold(red, 7));
  EXPECT_EQ(Details()->Text(red, 6), Details()->Text(red, 4).split(" - ")[0]) << "the entrepreneur's Disp";
  EXPECT_EQ(Box("txtMediaIc"), Details()->Text(red, 6));
  EXPECT_EQ(Box("txtMediaIa"), Details()->Text(red, 7));
  EXPECT_EQ(Box("txtEquidadEstimada"), Details()->Text(red, 7));
  const float recorded = store().memory.HistoryEi(kEntrepreneur)[red] - store().memory.HistoryEi(kEntrepreneur)[red - 1];
  EXPECT_EQ(Box("txtEquidadReal"), QString::fromStdString(RoundedText(recorded, 3)));
  EXPECT_TRUE(Box("txtExitoEstimado").isEmpty());
  EXPECT_TRUE(Box("txtExitoReal").isEmpty());

  // The client moved second in its own meetings: nothing is overlaid.
  ClickNum(kEntrepreneur, 1, Qt::RightButton);
  EXPECT_TRUE(Box("txtEquidadEstimada").isEmpty());
  EXPECT_TRUE(Box("txtEquidadReal").isEmpty());
}

// The longest list there is: an entrepreneur among 24 clients, 8 iterations, 192 meetings,
// all as player 1 ("192 (1) -> 192"), with successive moves filling the frame's boxes.
TEST_F(DetailsWindowTest, EveryTextFitsItsControlWithTheLongestList) {
  testing::Click(window->NeighbourhoodsButton());
  ASSERT_TRUE(bench.neighbourhoods);
  testing::Click(bench.neighbourhoods->findChild<QRadioButton*>("optTipo12"));
  testing::ClickArrow(window->findChild<QScrollBar*>("hsbIter"), testing::Arrow::Right, 4);
  testing::Choose(window, "mnuOpcion4");  // "Sucesive moves"
  ClickPlayer(window, kEntrepreneur);
  RunGeneration(window);
  ClickPlayer(window, kEntrepreneur);
  ASSERT_EQ(store().memory.MoveCounter(kEntrepreneur, -1), 192);
  ClickNum(kClient, 7, Qt::RightButton);
  ASSERT_TRUE(bench.details);
  ASSERT_EQ(ListedRows(), 192);
  EXPECT_EQ(Details()->Text(192, 0), "192 (1) -> 192");
  EXPECT_FALSE(Box("txtEquidadReal").isEmpty());
  const std::vector<std::string> cut = testing::CutTexts(bench.details);
  EXPECT_TRUE(cut.empty()) << testing::Listed(cut);
}

}  // namespace
}  // namespace zorlan::ui
