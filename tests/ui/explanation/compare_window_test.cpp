// The "Compare strategies" window on a 9 x 9 world: the table's rows and averages, the chart,
// the player boxes and options, "Seleccionar" and "Llenar", and the simulation window's button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <functional>

#include "elision_guard.h"
#include "engine/neighbour_lists.h"
#include "strategies/strategy_library.h"
#include "typing_support.h"
#include "ui/editors/function_plot.h"
#include "ui/explanation/compare_table.h"
#include "ui/explanation/compare_window.h"
#include "ui/simulation/board_model.h"
#include "ui/widgets/box_colours.h"
#include "ui/widgets/readable_text.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::Click;
using testing::TypeInto;

// Toma y Daca with valuations of 1: every field distinct from the zero genome.
Genome Base() {
  // A library filled here keeps the base genome independent of whatever the bench's own library
  // holds.
  StrategyLibrary library;
  InitBuiltInLibrary(library);
  Genome g;
  RecordToGenome(library.entries[4], g);
  return g;
}

class CompareWindowTest : public ::testing::Test {
 protected:
  CompareWindowTest() {
    window = &ShowCompareWindow(bench);
    // The window has to be active for its boxes to take the keyboard focus, which the typing tests
    // check.
    testing::ShowActive(window);
  }
  // Returns a reference into the live store. A change made through it shows in the table only once
  // a comparison runs again, so tests edit first and compare afterwards. Slot 0 is the selected
  // strategy.
  Genome& Player(int slot, int p) { return bench.document.Store().genome[slot][p]; }
  // Row 0 holds the captions and column 0 the row names; columns 1 and 2 are the two players and
  // column 3 their similarity.
  QString Cell(int row, int column) const { return window->Table().Table().text[row][column]; }
  QLineEdit* Box(int i) const { return window->findChild<QLineEdit*>(QString("txtEstrat%1").arg(i)); }
  // Option 0 compares the Previous slot and option 1 the Current one.
  QRadioButton* Option(int i) const { return window->findChild<QRadioButton*>(QString("chkGen%1").arg(i)); }
  void Press(const char* button) { Click(window->findChild<QPushButton*>(button)); }
  FunctionPlot* Chart() const { return window->findChild<FunctionPlot*>("pcbFuncion"); }

  testing::WorldOnScreen world;
  Workbench& bench = world.bench;
  CompareWindow* window = nullptr;
};

// One altered pair of genomes, the table row it should affect and the three texts expected there.
struct RowCase {
  const char* label;
  std::function<void(Genome& a, Genome& b)> change;
  int row;
  const char *a, *b, *similarity;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label in place of the
// raw bytes of the struct.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.label; }

class ComparisonRows : public CompareWindowTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ComparisonRows, ShowsBothValuesAndTheirSimilarity) {
  const RowCase& c = GetParam();
  // Both start out identical, so any difference in the row comes from the case's change alone.
  Genome a = Base(), b = Base();
  c.change(a, b);
  Player(Previous, 3) = a;
  Player(Previous, 8) = b;
  window->CompareStrategies(Previous, 3, 8);
  EXPECT_EQ(Cell(c.row, 0).isEmpty(), false);
  EXPECT_EQ(Cell(c.row, 1), c.a);
  EXPECT_EQ(Cell(c.row, 2), c.b);
  EXPECT_EQ(Cell(c.row, 3), c.similarity);
}

// A search byte holds the type in the bits of 24 and the depth in the low three: 25 is type 24,
// depth 1, and 33 still shows type 0, depth 1. Sensibility and valuation share a field as
// valuation * 128 + sensibility, in hundredths: 12800 + 33 means 1 and 0.33. Types 0 and 24 give
// -0.5, so similarity can be negative, and the averages count it as such: row 26 is (24 - 0.5) /
// 25 = 0.94 and row 34 is (-0.01 + 1 + 1) / 3 = 0.6633.
INSTANTIATE_TEST_SUITE_P(
    Rows, ComparisonRows,
    ::testing::Values(
        RowCase{"SearchTypes0And24", [](Genome& a, Genome& b) { a.searchByte = 1, b.searchByte = 25; }, 1, "0", "24", "-0.5"},
        RowCase{"SearchTypes8And16", [](Genome& a, Genome& b) { a.searchByte = 9, b.searchByte = 17; }, 1, "8", "16", "0.5"},
        RowCase{"AveragePullsInTheNegativeType", [](Genome& a, Genome& b) { a.searchByte = 1, b.searchByte = 25; }, 26, "", "", "0.94"},
        RowCase{"AnchoredShowsType0", [](Genome& a, Genome&) { a.searchByte = 33; }, 1, "0", "0", "1"},
        RowCase{"AnchoredShowsDepth1", [](Genome& a, Genome&) { a.searchByte = 33; }, 2, "1", "1", "1"},
        RowCase{"EmptyCellShowsType24", [](Genome&, Genome& b) { b.searchByte = 25; }, 1, "0", "24", "-0.5"},
        RowCase{"Depths1And3", [](Genome& a, Genome& b) { a.searchByte = 1, b.searchByte = 3; }, 2, "1", "3", "0.67"},
        RowCase{"EgoOnePoint", [](Genome&, Genome& b) { b.ego[1].x2 = 60; }, 12, "0.75", "0.6", "0.85"},
        RowCase{"IrregularOne", [](Genome& a, Genome&) { a.irregularBits = 2; }, 16, "1", "0", "0"},
        RowCase{"SensibilityOfEi", [](Genome&, Genome& b) { b.senValA = 12800 + 33; }, 18, "0", "0.33", "0.67"},
        RowCase{"ValuationOfSi", [](Genome&, Genome& b) { b.senValP = 50 * 128; }, 22, "1", "0.5", "0.5"},
        RowCase{"Copy", [](Genome&, Genome& b) { b.uncerCopy |= kCopyLookBit; }, 25, "0", "1", "0"},
        RowCase{"FunctionColour255Against0", [](Genome& a, Genome& b) { a.functionColour[0] = 255, b.functionColour[0] = 0; },
                31, "255", "0", "-0.01"},
        RowCase{"FunctionColourAverage", [](Genome& a, Genome& b) { a.functionColour[0] = 255, b.functionColour[0] = 0; },
                34, "", "", "0.6633"},
        RowCase{"BugColour", [](Genome&, Genome& b) { b.bugColour[2] = 102; }, 29, "1", "102", "0.6"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CompareWindowTest, PlayerAgainstItselfIsAlikeEverywhere) {
  window->CompareStrategies(Current, 40, 40);
  // Starts below the caption row and takes in the average rows too, which must also come to
  // exactly 1.
  for (int row = 1; row < kComparisonRows; ++row) EXPECT_EQ(Cell(row, 3), "1") << row;
  // The caption numbers the column, not the player, which is 40 here.
  EXPECT_EQ(Cell(0, 1), " Strat. 0 ");
  EXPECT_EQ(Cell(0, 3), "Similarity");
  EXPECT_EQ(Cell(26, 0), "Average");
}

TEST_F(CompareWindowTest, BoxesAndColourCellsTakeThePlayersColours) {
  Player(Current, 2).functionColour = {10, 20, 30};
  Player(Current, 2).bugColour = {40, 50, 60};
  window->CompareStrategies(Current, 2, 9);
  EXPECT_EQ(Box(0)->text(), "2");
  EXPECT_EQ(Box(1)->text(), "9");
  EXPECT_EQ(BoxBackground(Box(0)), QColor(10, 20, 30));
  EXPECT_EQ(BoxText(Box(0)), QColor(Qt::white)) << "the number in white: its own colour is too close to the box's";
  const ComparisonTable& t = window->Table().Table();
  // The rows of a colour's components are painted with the whole colour: row 27 with the
  // BugColour, rows 31 and 33 with the FunctionColour.
  EXPECT_EQ(t.background[27][1], QColor(40, 50, 60));
  EXPECT_EQ(t.background[33][1], QColor(10, 20, 30));
  EXPECT_EQ(t.background[31][2], Rgb(Player(Current, 9).functionColour));
  // An invalid QColor stands for no background, as the average row belongs to no colour.
  EXPECT_FALSE(t.background[26][1].isValid());
}

TEST_F(CompareWindowTest, ChartClipsBothCurvesAndDrawsNoneForAnUndefinedCubic) {
  Genome& a = Player(Current, 4);
  a.ego[0] = {0, 25, 100, 75, 100, 100};  // overshoots above 100 between the points
  a.irregularBits = 1;                    // the chart clips all the same
  // The lines are told apart by colour alone, so each strategy gets one that is easy to recognise
  // in the count below.
  a.functionColour = {9, 9, 9};
  Player(Current, 0).ego[0] = {};  // x1 = x2 = 0
  Player(Current, 0).functionColour = {7, 7, 7};
  window->CompareStrategies(Current, 4, 0);
  int atTop = 0, curve = 0, undefined = 0;
  for (const PlotLine& l : Chart()->Lines()) {
    if (l.colour == QColor(9, 9, 9)) {
      ++curve;
      EXPECT_LE(l.to.y(), 100);
      // Counts the segments that end exactly on the upper limit. More than ten of them show that
      // the curve is cut flat at 100, not merely that it stays below.
      atTop += l.to.y() == 100;
    }
    undefined += l.colour == QColor(7, 7, 7);
  }
  EXPECT_EQ(curve, 100);
  EXPECT_GT(atTop, 10);
  EXPECT_EQ(undefined, 0);
}

TEST_F(CompareWindowTest, PlayerBoxTakesTheWholePartAndRefusesPlayersBeyondTheWorld) {
  // 17 is type 16 with depth 1, the value row 1 must show once player 7 is compared.
  Player(Current, 7).searchByte = 17;
  TypeInto(Box(1), "9");
  TypeInto(Box(0), "7.9");
  EXPECT_EQ(Box(0)->text(), "7");
  EXPECT_EQ(Cell(1, 1), "16");  // compared in the selected option's slot, Current
  testing::PassThrough(Box(1));  // leaving box 1 compares again, with the same players
  // Puts the focus back into box 0 before the store changes, so that the typing below is what
  // could start a comparison.
  QTest::mouseClick(Box(0), Qt::LeftButton);
  Player(Current, 7).searchByte = 1;  // shows only if a comparison runs again
  TypeInto(Box(0), "82");             // the world has 81 players
  EXPECT_TRUE(Box(0)->hasFocus());
  // Player 7 now has type 0 in the store, so the old 16 proves that the refused number started no
  // comparison.
  EXPECT_EQ(Cell(1, 1), "16");
  TypeInto(Box(0), "abc");
  EXPECT_EQ(Cell(1, 1), "16");
}

TEST_F(CompareWindowTest, OptionsCompareTheirSlot) {
  // 9 is type 8 and 17 is type 16, so row 1 tells which slot was compared.
  Player(Previous, 5).searchByte = 9;
  Player(Current, 5).searchByte = 17;
  window->CompareStrategies(Current, 5, 6);
  Click(Option(0));
  EXPECT_EQ(Cell(1, 1), "8");
  Click(Option(1));
  EXPECT_EQ(Cell(1, 1), "16");
}

TEST_F(CompareWindowTest, ShowingTheWindowSelectsTheCurrentGeneration) {
  Click(Option(0));
  testing::ShowActive(world.simulation);
  // The check below still uses the pointer from the constructor, so it also relies on this call
  // reusing the open window.
  ShowCompareWindow(bench);
  EXPECT_TRUE(Option(1)->isChecked());
}

// The sensibilities are in hundredths; taken says whether the selection is accepted, and text is
// what the selected strategy box then reads.
struct SelectionCase {
  const char* label;
  int senIC, senIA, senIP;
  bool taken;
  const char* text;
};

void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.label; }

class CompareSelection : public CompareWindowTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(CompareSelection, ShowsTheSelectedStrategyWhenItsSensibilitiesAddUp) {
  const SelectionCase& c = GetParam();
  Genome& e = Player(Current, 0);
  // 12800 is 100 * 128, a valuation of 1 above the sensibility. The other two fields have a
  // valuation of 0, so the outcome depends on the sensibilities and not on the valuations.
  e.senValC = static_cast<int16_t>(12800 + c.senIC);
  e.senValA = static_cast<int16_t>(c.senIA);
  e.senValP = static_cast<int16_t>(c.senIP);
  e.functionColour = {3, 4, 5};
  QLineEdit* selected = world.simulation->SelectedStrategyBox();
  // The press runs inside AnswerMessage because the refused case raises a message that has to be
  // answered.
  const auto message = testing::AnswerMessage([&] { Press("cmdSeleccionar"); });
  EXPECT_EQ(selected->text(), c.text);
  if (c.taken) {
    EXPECT_FALSE(message);
    EXPECT_EQ(BoxBackground(selected), QColor(3, 4, 5));
  } else {
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title, "Aviso");
    EXPECT_EQ(message->text, "SenIC + SenIA + SenIP tiene que ser = 1");
  }
}

// 50 + 30 + 20 makes 100 hundredths and is taken; 50 + 30 + 10 makes 90 and is refused with the
// message.
INSTANTIATE_TEST_SUITE_P(Sensibilities, CompareSelection,
                         ::testing::Values(SelectionCase{"AddUp", 50, 30, 20, true, "0.5   0.3   0.2"},
                                           SelectionCase{"FallShort", 50, 30, 10, false, "0   0   0"}),
                         [](const auto& info) { return std::string(info.param.label); });

// "Llenar" overwrites anchored players and entrepreneurs too, with the playing fields and the
// FunctionColour only.
TEST_F(CompareWindowTest, FillGivesEveryPlayerTheSelectedPlayingFields) {
  PopulationStore& s = bench.document.Store();
  Genome e = Base();
  e.searchByte = 19;
  e.functionColour = {200, 100, 50};
  // This colour, the irregular bits and the neighbour mask are set so that the comparison below
  // would notice if the fill copied them as well.
  e.bugColour = {9, 8, 7};
  e.irregularBits = 3;
  e.neighbourMask = 5;
  Player(Current, 0) = e;
  // An anchored player, since 33 has the bit of 32 set. The board's "Fill" would pass over it;
  // this one must not.
  Player(Current, 6).searchByte = 33;
  // Copied after the edits above and before the press, as the basis for what each player should
  // keep.
  const std::vector<Genome> before = s.genome[Current];
  const auto flags = s.entrepreneurFlag;
  // Without any entrepreneur in the world the test would say nothing about overwriting them.
  ASSERT_TRUE(std::count(flags[Current].begin(), flags[Current].end(), 1) > 0);
  testing::AnswerMessage([&] { Press("cmdLlenar"); });
  for (int p = 1; p <= s.playerCount; ++p) {
    // Starts from the player's own genome and replaces only the fields the fill may touch, so any
    // other changed field fails the comparison.
    Genome expected = before[p];
    expected.searchByte = e.searchByte;
    expected.ego = e.ego;
    expected.senValC = e.senValC;
    expected.senValA = e.senValA;
    expected.senValP = e.senValP;
    expected.uncerCopy = e.uncerCopy;
    expected.functionColour = e.functionColour;
    EXPECT_EQ(Player(Current, p), expected) << p;
  }
  EXPECT_EQ(s.entrepreneurFlag, flags);
  // Row 2, column 2 is player 21 on the 9 x 9 board; its new colour shows that the board was
  // updated along with the store.
  EXPECT_EQ(world.simulation->BoardCells()->index(2, 2).data(Qt::BackgroundRole).value<QColor>(),
            QColor(200, 100, 50));
}

// Uses no fixture, because CompareWindowTest opens the window itself and here the button has to do
// so.
TEST(CompareButton, ComparesTheSelectedPlayerWithItsEastNeighbourInThePreviousSlot) {
  testing::WorldOnScreen world;
  PopulationStore& s = world.bench.document.Store();
  const int selected = s.run.selectedPlayer;
  const int east = NeighbourLists(s)(selected, 2);
  // Different types in the two slots, 8 and 16, make the table differ if the wrong slot is
  // compared.
  s.genome[Previous][selected].searchByte = 9;
  s.genome[Current][selected].searchByte = 17;
  Click(world.simulation->CompareButton());
  ASSERT_TRUE(world.bench.compare);
  CompareWindow& window = *world.bench.compare;
  EXPECT_EQ(window.findChild<QLineEdit*>("txtEstrat0")->text(), QString::number(selected));
  EXPECT_EQ(window.findChild<QLineEdit*>("txtEstrat1")->text(), QString::number(east));
  // The expected table is computed directly from the two genomes of the Previous slot, so the
  // whole text is compared at once.
  EXPECT_EQ(window.Table().Table().text,
            CompareGenomes(s.genome[Previous][selected], s.genome[Previous][east]).text);
}

// The widest values: search types 0 and 24 (similarity -0.5), colour components 255 and 1; the
// caption row stays in place when the table scrolls.
TEST_F(CompareWindowTest, EveryTextFitsItsControlAndTheCaptionsStayInPlace) {
  Player(Current, 1) = Base();
  Player(Current, 2) = Base();
  // Type 24 with depth 7, the largest value the low three bits can hold.
  Player(Current, 2).searchByte = 24 + 7;
  Player(Current, 1).functionColour = {255, 255, 255};
  Player(Current, 2).functionColour = {1, 1, 1};
  window->CompareStrategies(Current, 1, 2);
  auto* grid = window->findChild<QTableView*>("fxgComparar");
  grid->scrollToBottom();
  // Lets the pending scroll and layout events run before any geometry is measured.
  QApplication::processEvents();
  const QRect captions = grid->horizontalHeader()->geometry();
  EXPECT_TRUE(grid->horizontalHeader()->isVisible());
  EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), "Similarity");
  // The captions must end above the viewport, where the scrolled rows are drawn, so the two do not
  // overlap.
  EXPECT_LE(captions.bottom(), grid->viewport()->geometry().top());
  const std::vector<std::string> cut = testing::CutTexts(window);
  EXPECT_TRUE(cut.empty()) << testing::Listed(cut);
  const std::vector<std::string> outside = testing::TextsOutside(Chart());
  EXPECT_TRUE(outside.empty()) << testing::Listed(outside);
}

}  // namespace
}  // namespace zorlan::ui
