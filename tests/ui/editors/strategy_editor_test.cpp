// The strategy editor driven like a user on a 9 x 9 world: the list, the plot and its mouse
// editing, the search bars, the boxes, "Select", "Add to list", "Fill" with both buttons and
// TakeFromMap.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <set>

#include "elision_guard.h"
#include "engine/random.h"
#include "engine/startup.h"
#include "strategies/field_ranges.h"
#include "strategies/strategy_library.h"
#include "typing_support.h"
#include "ui/editors/distribution_window.h"
#include "ui/editors/function_plot.h"
#include "ui/population/population_model.h"
#include "ui/population/population_window.h"
#include "ui/editors/strategy_editor.h"
#include "ui/simulation/board_model.h"
#include "ui/widgets/box_colours.h"
#include "ui/widgets/vertical_bar.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::Click;
using testing::TypeInto;

// Both the library entry and the list item of the strategy: a list that shows the library puts
// entry k at item k, so the tests use one constant for Choose and for library.entries.
constexpr int kUD = 2;
constexpr int kTitForTat = 4;  // "Toma y Daca"

// Runs each test on a new world with the editor open. `world` is declared before `bench`, which
// refers into it, and the constructor calls Open once every member stands; a test that needs the
// window open as new gets it without a call of its own.
class StrategyEditorTest : public ::testing::Test {
 protected:
  StrategyEditorTest() { Open(); }

  void Open() {
    editor = &ShowStrategyEditor(bench, true);
    testing::ShowActive(editor);
  }
  template <typename T>
  T* Control(const QString& name) const {
    T* control = editor->findChild<T*>(name);
    // Throwing with the name makes a misspelt control report itself as the failure of that one
    // test, where a null pointer would crash at its first use. The callers may therefore use the
    // result unchecked.
    if (!control) throw std::runtime_error("no control " + name.toStdString());
    return control;
  }
  QComboBox* List() const { return Control<QComboBox>("cmbEstrategias"); }
  FunctionPlot* Plot() const { return Control<FunctionPlot>("pcbFuncion"); }
  QLineEdit* Field(int i) const { return Control<QLineEdit>(QString("txtCeroCien%1").arg(i)); }
  QScrollBar* FieldBar(int i) const { return Control<QScrollBar>(QString("hsbCeroCien%1").arg(i)); }
  // Entry 0 of the library is the working strategy, the one the controls edit. The reference leads
  // into the live store, so each call reads what the last edit left there.
  StrategyRecord& Working() { return bench.document.Store().library.entries[0]; }
  // Cells are players 1 to playerCount; player 0 stands for no cell and holds the strategy that
  // "Select" stored. Writing through the reference changes the world directly, which the editor
  // learns of when TakeFromMap is called.
  Genome& Player(int p) { return bench.document.Store().genome[Current][p]; }
  // Brings a library record into the form a player holds, so that the two can be compared with one
  // ==. The record's name has no part in that comparison.
  Genome Packed(const StrategyRecord& r) {
    Genome g;
    RecordToGenome(r, g);
    return g;
  }
  void Choose(int item) { testing::ChooseItem(List(), item); }
  void PressFill(Qt::MouseButton button) { Click(Control<QPushButton>("cmdLlenar"), button); }
  // Sensibilities 100 / 0 / 0, so that "Select" takes the strategy.
  void TakeTitForTat() { Choose(kTitForTat); }

  testing::WorldOnScreen world;
  Workbench& bench = world.bench;
  StrategyEditor* editor = nullptr;
};

// The curve segments of the plot: width 2 in the function colour.
std::vector<PlotLine> Curves(const FunctionPlot* plot, QColor colour) {
  std::vector<PlotLine> lines;
  // A segment whose ends coincide is left out, so the counts the tests expect are of segments with
  // a length.
  for (const PlotLine& l : plot->Lines())
    if (l.width == 2 && l.colour == colour && l.from != l.to) lines.push_back(l);
  return lines;
}

// Text and corner must match in the same entry: the right words at another place do not count. The
// corner is in the plot's own units, those of the 0 to 100 axes, not in pixels.
bool HasText(const FunctionPlot* plot, const QString& text, QPointF at) {
  for (const PlotText& t : plot->Texts())
    if (t.text == text && t.topLeft == at) return true;
  return false;
}

// Opened this way the list holds the single item "Del mapa"; the library's names come with
// ShowWorkingStrategy or TakeFromMap, which is why the other tests call one of them before they
// choose an item. "8  -> 7" is the search type, then the depth.
TEST_F(StrategyEditorTest, OpensAfreshWithTheDesignValues) {
  EXPECT_EQ(editor->windowTitle(), "Cooperation and coordination functions");
  EXPECT_EQ(List()->count(), 1);
  EXPECT_EQ(List()->itemText(0), "Del mapa");
  EXPECT_EQ(Control<VerticalBar>("vsbTipo")->Value(), 8);
  EXPECT_EQ(Control<VerticalBar>("vsbProf")->Value(), 7);
  EXPECT_EQ(Control<QLineEdit>("txtProf")->text(), "8  -> 7");
  EXPECT_EQ(Field(7)->text(), "1");
  EXPECT_EQ(Control<QLineEdit>("txtNombre")->text(), "Write the strategy's name here");
}

// Each bar spans its field's range in the model, at the bar's scale.
TEST_F(StrategyEditorTest, BarsOfferTheRangesOfTheirFields) {
  struct Case {
    QString bar;
    NumberRange range;
    // Bar positions per unit of the range: a fraction of 0.3 stands at 30 with scale 100, a colour
    // of 30 at 30 with scale 1.
    float scale;
  };
  // The record keeps these fields in percent while their boxes show fractions. Dividing by 100
  // here and multiplying by the scale of 100 below brings a highest of 100 percent back to bar
  // position 100.
  const NumberRange fraction{kRecordPercentRange.lowest / 100, kRecordPercentRange.highest / 100};
  const std::vector<Case> cases = {{"hsbCeroCien0", fraction, 100},       {"hsbCeroCien4", fraction, 100},
                                   {"hsbCeroCien10", fraction, 100},      {"hsbCeroCien5", kFractionRange, 100},
                                   {"hsbCeroCien7", kFractionRange, 100}, {"hsbColor0", kColourRange, 1},
                                   {"hsbColor5", kColourRange, 1},        {"vsbTipo", kSearchTypeRange, 1},
                                   {"vsbProf", kDepthRange, 1}};
  for (const Case& c : cases) {
    // The two vertical bars are found here as plain scroll bars, since findChild also matches a
    // base class; one loop can so check all the cases.
    const QScrollBar* bar = Control<QScrollBar>(c.bar);
    EXPECT_EQ(bar->minimum(), c.range.lowest * c.scale) << c.bar.toStdString();
    EXPECT_EQ(bar->maximum(), c.range.highest * c.scale) << c.bar.toStdString();
  }
  // Plain numbers beside the derived ones: the loop would still pass if a range constant and its
  // bar changed together, these three lines would not.
  EXPECT_EQ(FieldBar(0)->maximum(), 100);
  EXPECT_EQ(Control<QScrollBar>("hsbColor2")->minimum(), 1);
  EXPECT_EQ(Control<QScrollBar>("vsbTipo")->maximum(), 32);
}

TEST_F(StrategyEditorTest, ChoosingUdDrawsFlatFunctionsAndTotalOne) {
  // Fills the list from the library; without it there is no item kUD to choose.
  editor->ShowWorkingStrategy();
  Choose(kUD);
  const StrategyRecord& ud = bench.document.Store().library.entries[kUD];
  EXPECT_EQ(Working().ego, ud.ego);
  EXPECT_EQ(Working().searchByte, ud.searchByte);
  // Choosing copies the entry's values into entry 0 but not its name: entry 0 stays "Del mapa" and
  // the list keeps its first item.
  EXPECT_EQ(Working().name, "Del mapa");
  const std::vector<PlotLine> curves = Curves(Plot(), QColor(250, 1, 1));
  // The dashes of Ego 1 draw 3 of every 5 of the 100 steps, 100 * 3 / 5 = 60, so 160 segments show
  // that both functions are drawn, one solid and one dashed.
  ASSERT_EQ(curves.size(), 100u + 60u);  // Ego 0 solid, Ego 1 three of every five steps
  for (const PlotLine& l : curves) {
    EXPECT_EQ(l.from.y(), 0);
    EXPECT_EQ(l.to.y(), 0);
  }
  EXPECT_EQ(Control<QLineEdit>("txtTotal")->text(), "1");
  EXPECT_EQ(Field(0)->text(), "1");
  EXPECT_EQ(Control<QLineEdit>("txtProf")->text(), "0  -> 1");
}

TEST_F(StrategyEditorTest, TitForTatIsTheDiagonal) {
  editor->ShowWorkingStrategy();
  Choose(kTitForTat);
  const std::vector<PlotLine> curves = Curves(Plot(), QColor(1, 1, 250));
  ASSERT_EQ(curves.size(), 160u);
  // The heights come from float arithmetic along the line, so they are compared with a tolerance
  // and not exactly.
  for (const PlotLine& l : curves) EXPECT_NEAR(l.to.y(), l.to.x(), 1e-3);
  // The label of x1 starts 5 to the left of its point, 25 - 5 = 20, and below the axis. The drag
  // test finds the same offset after x1 has moved to 30, with the label at 25.
  EXPECT_TRUE(HasText(Plot(), "x1 = 25", {20, -12.5}));
  EXPECT_TRUE(HasText(Plot(), "y3 = 100", {101.25, 102.5}));
}

// One drag and the state it must leave. The steps run on one editor without a reset, so each
// expectation includes the changes of the steps before it and the order of the table matters.
struct DragStep {
  const char* what;
  Qt::MouseButton button;
  QPointF at;
  ResponsePoints ego0, ego1;  // both functions after the drag
};

TEST_F(StrategyEditorTest, DraggingMovesThePointsOfTheEgoOfTheButton) {
  editor->ShowWorkingStrategy();
  Choose(kTitForTat);
  // The six numbers are y0, x1, y1, x2, y2, y3. A drag to (30.5, 40.5) therefore changes the
  // second and third, 25 and 25 becoming 30 and 40, as p1 shows.
  const ResponsePoints diagonal{0, 25, 25, 75, 75, 100};
  const ResponsePoints p1{0, 30, 40, 75, 75, 100};
  const ResponsePoints p2{0, 30, 40, 60, 10, 100};
  const ResponsePoints p3{0, 30, 40, 98, 70, 100};
  const ResponsePoints p4{20, 30, 40, 98, 70, 100};
  const ResponsePoints p5{20, 30, 40, 98, 70, 35};
  const DragStep steps[] = {
      {"left of the middle moves (x1, y1)", Qt::LeftButton, {30.5, 40.5}, p1, diagonal},
      {"right of the middle moves (x2, y2)", Qt::LeftButton, {60.5, 10.5}, p2, diagonal},
      {"x2 stops at 98", Qt::LeftButton, {99.5, 70.5}, p3, diagonal},
      {"left of the axis sets y0", Qt::LeftButton, {-2.5, 20.5}, p4, diagonal},
      {"right of 100 sets y3", Qt::LeftButton, {105.5, 35.5}, p5, diagonal},
      {"below the axis does nothing", Qt::LeftButton, {50.5, -0.5}, p5, diagonal},
      {"above 100 does nothing", Qt::LeftButton, {50.5, 101.2}, p5, diagonal},
      {"the middle button does nothing", Qt::MiddleButton, {30.5, 60.5}, p5, diagonal},
      {"the right button edits Ego 1", Qt::RightButton, {30.5, 40.5}, p5, p1},
  };
  for (const DragStep& s : steps) {
    SCOPED_TRACE(s.what);
    testing::DragThrough(Plot(), s.button, s.at);
    EXPECT_EQ(Working().ego[0], s.ego0);
    EXPECT_EQ(Working().ego[1], s.ego1);
  }
  EXPECT_TRUE(HasText(Plot(), "x1 = 30", {25, -12.5}));  // the texts follow the dragged Ego
}

// A refused drag changes neither coordinate: y1 stays 50 although the mouse was at height 30. The
// second drag lands on x2's own place, so it is taken and only y2 changes, from 60 to 30. The
// middle that parts the two points lies between x1 and x2, not at 50: a press at 2.5 already moves
// the second point.
TEST_F(StrategyEditorTest, DragThatWouldPutX1OnX2IsRefused) {
  Player(10).ego[0] = {0, 1, 50, 2, 60, 100};
  // The player's genome was changed behind the editor's back; taking it from the map is what
  // brings the new points into entry 0 and the plot.
  editor->TakeFromMap(Current, 10);
  testing::DragThrough(Plot(), Qt::LeftButton, {1.5, 30.5});  // x1 would become 2 = x2
  EXPECT_EQ(Working().ego[0], (ResponsePoints{0, 1, 50, 2, 60, 100}));
  testing::DragThrough(Plot(), Qt::LeftButton, {2.5, 30.5});  // x2 stays above x1
  EXPECT_EQ(Working().ego[0], (ResponsePoints{0, 1, 50, 2, 30, 100}));
}

// The search byte is type plus depth. Four clicks of 8 take the type from 0 to 32, 32 + 1 = 33;
// two clicks on the depth give 32 + 3 = 35; one click back on the type gives 24 + 3 = 27.
TEST_F(StrategyEditorTest, SearchBarsBuildTheSearchByte) {
  editor->ShowWorkingStrategy();
  Choose(kTitForTat);  // type 0, depth 1
  testing::ClickArrow(Control<VerticalBar>("vsbTipo"), testing::Arrow::Up, 4);
  EXPECT_EQ(Working().searchByte, 33);
  EXPECT_EQ(Control<QLineEdit>("txtProf")->text(), "32  -> 1");
  testing::ClickArrow(Control<VerticalBar>("vsbProf"), testing::Arrow::Up, 2);
  EXPECT_EQ(Working().searchByte, 35);
  testing::ClickArrow(Control<VerticalBar>("vsbTipo"), testing::Arrow::Down, 1);
  EXPECT_EQ(Working().searchByte, 27);
  EXPECT_EQ(Control<QLineEdit>("txtProf")->text(), "24  -> 3");
}

// The thumb of the type bar can be dragged to any position; the type still moves in eights
// and never reaches into the depth.
TEST_F(StrategyEditorTest, DraggedTypeThumbSnapsToASearchType) {
  editor->ShowWorkingStrategy();
  Choose(kTitForTat);
  auto* bar = Control<VerticalBar>("vsbTipo");
  // Records the raw positions the bar reports during the drag. Value() gives the type in eights,
  // so it could not show whether the thumb ever stood between two types.
  QSignalSpy positions(bar, &QScrollBar::valueChanged);
  // The style needs the bar's state to tell where the thumb is. Qt's own function for filling this
  // option is protected, so it is filled from the public getters.
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = Qt::Vertical;
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.pageStep = bar->pageStep();
  option.singleStep = bar->singleStep();
  const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
  QTest::mousePress(bar, Qt::LeftButton, {}, thumb.center());
  // The mouse moves in nine steps of 2 pixels, not in one jump, so that the bar passes through
  // positions between the types. The release is at the last of them, 18 pixels above the press.
  for (int dy = 1; dy <= 9; ++dy) QTest::mouseMove(bar, thumb.center() - QPoint(0, dy * 2));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb.center() - QPoint(0, 18));
  bool offStep = false;
  for (const QList<QVariant>& p : positions) offStep |= p[0].toInt() % 8 != 0;
  // Without a position that is no multiple of 8 the two checks below would pass with no snapping
  // at all, so the test stops here if the drag never produced one.
  ASSERT_TRUE(offStep) << "the drag never stood between two types";
  EXPECT_EQ(bar->Value() % 8, 0);
  // The depth was 1 before the drag and must still be 1: a type that reached into the depth would
  // change this sum.
  EXPECT_EQ(Working().searchByte, bar->Value() + 1);
}

// Filling the list a second time must replace its items, not append to them. The set drops
// repeated names, so it is as large as the list only if no name occurs twice.
TEST_F(StrategyEditorTest, TakeFromMapTwiceListsEveryNameOnce) {
  editor->TakeFromMap(Current, 12);
  editor->TakeFromMap(Previous, 12);
  const StrategyLibrary& library = bench.document.Store().library;
  ASSERT_EQ(List()->count(), ListItemCount(library));
  std::set<QString> names;
  for (int i = 0; i < List()->count(); ++i) names.insert(List()->itemText(i));
  EXPECT_EQ(static_cast<int>(names.size()), List()->count());
  EXPECT_EQ(List()->currentIndex(), 0);
  // The second call took the player from the previous generation, so that genome is the one
  // expected. The name has to be set by hand because the working strategy is always listed as "Del
  // mapa" here, whatever player it came from.
  StrategyRecord previous = GenomeToRecord(bench.document.Store().genome[Previous][12]);
  previous.name = "Del mapa";
  EXPECT_EQ(Working(), previous);
}

// Two fields share one number: the sensibility is the part below 128, the value the multiples of
// 128. With 70 * 128 + 30, box 0 shows 0.3 and box 8 shows 0.7; 12800 + 45 is 100 * 128 + 45,
// shown as 0.45 and 1. The three sensibilities add up to 0.3 + 0.45 + 0.25 = 1.
TEST_F(StrategyEditorTest, TakeFromMapShowsThePlayerInEveryControl) {
  Genome& g = Player(20);
  g.senValC = 70 * 128 + 30;
  g.senValA = 12800 + 45;
  g.senValP = 25;
  g.uncerCopy = kCopyLookBit + 60 * 128 + 5;
  g.irregularBits = 2;
  // Bit b belongs to the box chkVecino b. Bit 23 is the last of the 24, so an error at the end of
  // the range would show.
  g.neighbourMask = (1 << 3) | (1 << 23);
  g.functionColour = {10, 20, 30};
  g.bugColour = {40, 50, 60};
  g.searchByte = 16 + 4;
  editor->TakeFromMap(Current, 20);
  const std::pair<int, const char*> fields[] = {{0, "0.3"}, {1, "0.45"}, {2, "0.25"}, {8, "0.7"},
                                                {9, "1"},   {10, "0"},   {3, "0.05"}, {4, "0.6"}};
  for (const auto& [i, text] : fields) EXPECT_EQ(Field(i)->text(), text) << i;
  EXPECT_EQ(Control<QLineEdit>("txtTotal")->text(), "1");
  EXPECT_EQ(Control<QLineEdit>("txtProf")->text(), "16  -> 4");
  EXPECT_TRUE(Control<QCheckBox>("chkCopia")->isChecked());
  EXPECT_FALSE(Control<QCheckBox>("chkVerucktC")->isChecked());
  EXPECT_TRUE(Control<QCheckBox>("chkVerucktD")->isChecked());
  for (int b = 0; b < 24; ++b)
    EXPECT_EQ(Control<QCheckBox>(QString("chkVecino%1").arg(b))->isChecked(), b == 3 || b == 23) << b;
  // The boxes 0 to 2 hold the function colour and 3 to 5 the bug colour, so the numbers run from
  // 10 to 60 in order and a swapped pair would be noticed.
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(Control<QLineEdit>(QString("txtColor%1").arg(k))->text(), QString::number(10 * (k + 1))) << k;
  EXPECT_EQ(BoxBackground(Control<QLineEdit>("txtColor4")), QColor(10, 20, 30));
  EXPECT_EQ(BoxText(Control<QLineEdit>("txtColor0")), QColor(40, 50, 60));
  // Packing the working strategy must give back the very genome it was taken from: showing a
  // player whose values all fit the controls loses nothing.
  EXPECT_EQ(Packed(Working()), g);
}

// A damaged record the bars cannot show: the controls show the nearest values and entry 0
// takes them, so the two agree.
TEST_F(StrategyEditorTest, ValuesBeyondTheControlsAreTakenAtTheirNearestEnd) {
  Genome& g = Player(20);
  g.searchByte = 40;  // type 40, depth 0
  g.senValC = 127;    // SenIC 127
  g.functionColour = {0, 128, 255};
  editor->TakeFromMap(Current, 20);
  // Type 40 goes to the bar's end at 32 and depth 0 to its lowest, 1, so the byte becomes 32 + 1 =
  // 33. The sensibility of 127 goes to 100 in the same way, and the colour 128 is within its bar
  // and stays.
  EXPECT_EQ(Working().searchByte, 33);
  EXPECT_EQ(Working().senIC, 100);
  EXPECT_EQ(Working().colour[0], 1);
  EXPECT_EQ(Working().colour[1], 128);
  EXPECT_EQ(Control<QLineEdit>("txtProf")->text(), "32  -> 1");
}

TEST_F(StrategyEditorTest, IndexBoxesSetTheirBarsAndRefuseWhatTheyCannotHold) {
  editor->ShowWorkingStrategy();
  TakeTitForTat();
  TypeInto(Field(8), "0.3");
  EXPECT_EQ(FieldBar(8)->value(), 30);
  EXPECT_EQ(Working().valIC, 30);
  for (const char* refused : {"1.5", "-0.1", "abc"}) {
    // A refused text stays in its box as typed, while the bar and the working strategy keep 0.3
    // from before. Box and bar may therefore disagree until a valid number is typed.
    TypeInto(Field(8), refused);
    EXPECT_EQ(FieldBar(8)->value(), 30) << refused;
    EXPECT_EQ(Field(8)->text(), refused);
    EXPECT_EQ(Working().valIC, 30) << refused;
  }
  TypeInto(Field(8), "");
  EXPECT_TRUE(Field(8)->hasFocus());
  TypeInto(Field(8), "0.3");  // the emptied box holds the focus until it gets a text
  TypeInto(Field(1), "0.25");
  EXPECT_EQ(Working().senIA, 25);
  // A total other than 1 is allowed while editing, here 1 + 0.25; the sum is judged when "Select"
  // is pressed.
  EXPECT_EQ(Control<QLineEdit>("txtTotal")->text(), "1.25");
  TypeInto(Field(5), "0.5");  // shown only
  // The expected strategy is the chosen entry with just the two accepted edits, so the 0.5 typed
  // into box 5 must have left no trace. Both sides are packed because their names differ.
  EXPECT_EQ(Packed(Working()), Packed([&] {
              StrategyRecord r = bench.document.Store().library.entries[kTitForTat];
              r.valIC = 30;
              r.senIA = 25;
              return r;
            }()));
}

TEST_F(StrategyEditorTest, ColourBarsWriteTheColoursAndRecolourTheBoxesAndThePlot) {
  editor->ShowWorkingStrategy();
  TakeTitForTat();  // FunctionColour 1, 1, 250; BugColour 250, 1, 1
  // The bars start at the entry's colours: nine clicks take 1 to 10 and four take 1 to 5. Each of
  // the six boxes is painted with both whole colours, so one bar's move has to repaint them all.
  testing::ClickArrow(Control<QScrollBar>("hsbColor1"), testing::Arrow::Right, 9);
  testing::ClickArrow(Control<QScrollBar>("hsbColor5"), testing::Arrow::Right, 4);
  EXPECT_EQ(Working().colour, (std::array<int16_t, 6>{1, 10, 250, 250, 1, 5}));
  EXPECT_EQ(Control<QLineEdit>("txtColor1")->text(), "10");
  for (int k = 0; k < 6; ++k) {
    auto* box = Control<QLineEdit>(QString("txtColor%1").arg(k));
    EXPECT_EQ(BoxText(box), QColor(250, 1, 5)) << k;
    EXPECT_EQ(BoxBackground(box), QColor(1, 10, 250)) << k;
  }
  EXPECT_EQ(Curves(Plot(), QColor(1, 10, 250)).size(), 160u);
  TypeInto(Control<QLineEdit>("txtColor2"), "0");  // below the bar: refused
  EXPECT_EQ(Working().colour[2], 250);
  TypeInto(Control<QLineEdit>("txtColor2"), "17");
  EXPECT_EQ(Working().colour[2], 17);
}

TEST_F(StrategyEditorTest, SelectStoresTheStrategyWithTheTickedNeighbours) {
  editor->ShowWorkingStrategy();
  TakeTitForTat();
  Click(Control<QCheckBox>("chkVecino3"));
  Click(Control<QPushButton>("cmdSeleccionar"));
  StrategyRecord expected = bench.document.Store().library.entries[kTitForTat];
  // The mask stored with the player comes from the 24 boxes. All were ticked after the choice, so
  // the click on box 3 clears its bit and leaves the other 23 set.
  expected.neighbourMask = 0xFFFFFF & ~(1 << 3);
  EXPECT_EQ(Player(0), Packed(expected));
  QLineEdit* selected = world.simulation->SelectedStrategyBox();
  EXPECT_EQ(selected->text(), "1   0   0");
  EXPECT_EQ(BoxBackground(selected), QColor(1, 1, 250));
  EXPECT_EQ(BoxText(selected), QColor(250, 1, 1));
}

// 1 + 0.1 = 1.1 is refused before anything is written: player 0 keeps its genome and the
// simulation window's box its opening text.
TEST_F(StrategyEditorTest, SelectRefusesSensibilitiesThatDoNotAddUpToOne) {
  editor->ShowWorkingStrategy();
  TakeTitForTat();
  TypeInto(Field(1), "0.1");
  const Genome before = Player(0);
  const auto message = testing::AnswerMessage([&] { Click(Control<QPushButton>("cmdSeleccionar")); });
  ASSERT_TRUE(message);
  EXPECT_EQ(message->title, "Info");
  EXPECT_EQ(message->text, "SenIC + SenIA + SenIP has to be = 1");
  EXPECT_EQ(Player(0), before);
  EXPECT_EQ(world.simulation->SelectedStrategyBox()->text(), "0   0   0");
}

// The list shows entry 0 and the named entries and takes 20 items at most. Eighteen named entries
// make 19 items, so one more fits; nineteen make 20 and the list is full.
struct AddCase {
  const char* label;
  int named;  // named entries before "Add to list"
  bool adds;
};

void PrintTo(const AddCase& c, std::ostream* os) { *os << c.label; }

class StrategyEditorAdding : public StrategyEditorTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(StrategyEditorAdding, AddsUnderTheTypedNameUntilTwentyItems) {
  StrategyLibrary& library = bench.document.Store().library;
  // Six entries have names from the start, so the extra ones begin at 7; for the case with six the
  // loop does not run.
  for (int i = 7; i <= GetParam().named; ++i) library.entries[i].name = "Extra " + std::to_string(i);
  editor->ShowWorkingStrategy();
  TakeTitForTat();
  TypeInto(Control<QLineEdit>("txtNombre"), "Mine");
  // Copied after choosing and typing, so that a refused "Add to list" can be held against the
  // whole library, entry 0 included.
  const StrategyLibrary before = library;
  Click(Control<QPushButton>("cmdAgregar"));
  const int n = GetParam().named + 1;
  if (GetParam().adds) {
    StrategyRecord expected = library.entries[0];
    expected.name = "Mine";
    EXPECT_EQ(library.entries[n], expected);
    ASSERT_EQ(List()->count(), n + 1);
    EXPECT_EQ(List()->itemText(n), "Mine");
  } else {
    EXPECT_EQ(library, before);
    EXPECT_EQ(List()->count(), 20);
  }
  EXPECT_EQ(Player(0), Packed(library.entries[0]));  // stored as selected either way
}

INSTANTIATE_TEST_SUITE_P(Library, StrategyEditorAdding,
                         ::testing::Values(AddCase{"SixNamed", 6, true}, AddCase{"EighteenNamed", 18, true},
                                           AddCase{"NineteenNamed", 19, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// The library as every open view shows it: an entry added appears at once in the distribution
// window's rows, and a colour of the working strategy in its row too; the ticked neighbours stay
// in the editor until "Select" takes them.
TEST_F(StrategyEditorTest, EveryOpenViewShowsTheLibraryAsEdited) {
  bench.document.Store().library.entries[0].name = "Del mapa";
  DistributionWindow& distribution = ShowDistributionWindow(bench);
  // Typing and focus need an active window, and the distribution window has just been shown; the
  // editor is made active again before it is used.
  testing::ShowActive(editor);
  editor->ShowWorkingStrategy();
  TakeTitForTat();
  // Read before the addition: items are numbered from entry 0, so the present count is also the
  // index the next entry gets.
  const int n = ListItemCount(bench.document.Store().library);
  TypeInto(Control<QLineEdit>("txtNombre"), "Mine");
  Click(Control<QPushButton>("cmdAgregar"));
  ASSERT_EQ(bench.document.Store().library.entries[n].name, "Mine");
  auto* row = distribution.findChild<QLineEdit*>(QString("txtEstrategia%1").arg(n));
  EXPECT_EQ(row->text(), "Mine");
  EXPECT_EQ(BoxBackground(row), QColor(1, 1, 250));
  EXPECT_EQ(List()->itemText(n), "Mine");

  testing::ClickArrow(Control<QScrollBar>("hsbColor3"), testing::Arrow::Left, 10);
  EXPECT_EQ(Working().colour[3], 240);
  EXPECT_EQ(BoxText(distribution.findChild<QLineEdit*>("txtEstrategia0")), QColor(240, 1, 1));

  const int32_t mask = Working().neighbourMask;
  Click(Control<QCheckBox>("chkVecino5"));
  EXPECT_EQ(Working().neighbourMask, mask);
  Click(Control<QPushButton>("cmdSeleccionar"));
  // "Select" writes the ticks back: the 24 bits that have a box, with bit 5 flipped by the click.
  // Until then the working strategy kept its old mask, as checked above.
  EXPECT_EQ(Working().neighbourMask, (mask & 0xFFFFFF) ^ (1 << 5));
}

// A player's own strategy added to the library names it in the Population window at once.
TEST_F(StrategyEditorTest, AnEntryAddedNamesItsHoldersInThePopulationWindow) {
  Player(30).ego[0].y0 = 41;  // a strategy of its own, in no entry of the library
  testing::Choose(world.simulation, "mnuPoblacion");
  ASSERT_TRUE(bench.population);
  const QAbstractItemModel* table = bench.population->findChild<QTableView*>()->model();
  const auto names = [table] {
    QStringList shown;
    for (int r = 0; r < table->rowCount(); ++r) shown << table->data(table->index(r, kNameColumn)).toString();
    return shown;
  };
  const int rows = table->rowCount();
  testing::ShowActive(editor);
  editor->TakeFromMap(Current, 30);
  TypeInto(Control<QLineEdit>("txtNombre"), "Mine");
  Click(Control<QPushButton>("cmdAgregar"));
  EXPECT_TRUE(names().contains("Mine")) << names().join(", ").toStdString();
  // The addition gives a name to rows that are already there; it changes no player, so the table
  // must not grow or shrink.
  EXPECT_EQ(table->rowCount(), rows);
}

// `chance` is the text typed into the box and `p` the number that must count for it. They differ
// in meaning for the text "x", where the bar's 1 is used.
struct FillCase {
  const char* label;
  const char* chance;
  float p;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.label; }

class StrategyEditorFilling : public StrategyEditorTest, public ::testing::WithParamInterface<FillCase> {};

// "Fill" with the left button: one draw per cell without the AnchorBit, painted when below the
// chance; anchored cells draw nothing and keep their genome.
TEST_P(StrategyEditorFilling, PaintsWithTheChanceAndDrawsOncePerCell) {
  PopulationStore& s = bench.document.Store();
  // Both have a search byte of 32 or more and are skipped by the fill; 40 has depth 0, so the test
  // does not rest on a usual depth.
  Player(5).searchByte = 33;
  Player(17).searchByte = 40;
  editor->ShowWorkingStrategy();
  TakeTitForTat();
  TypeInto(Field(7), GetParam().chance);
  Seed(s.random, 1234);
  // The copy is taken after all other editing and just before the press, so it starts where the
  // fill starts. Drawing from it in player order repeats the fill's decisions cell by cell.
  Random replay = s.random;
  const std::vector<Genome> before = s.genome[Current];
  PressFill(Qt::LeftButton);
  const Genome painted = Player(0);
  int paints = 0;
  for (int p = 1; p <= s.playerCount; ++p) {
    if (before[p].searchByte >= 32) {
      EXPECT_EQ(Player(p), before[p]) << p;
      continue;
    }
    // The draw is made whether or not the cell is painted, which keeps the copy in step. The
    // comparison is strict, so with a chance of 0 no cell is painted.
    const bool paint = Uniform(replay) < GetParam().p;
    paints += paint;
    EXPECT_EQ(Player(p), paint ? painted : before[p]) << p;
  }
  EXPECT_EQ(s.random, replay);  // exactly one draw per non-anchored cell
  if (GetParam().p == 0.0f) {
    EXPECT_EQ(paints, 0);
  }
  // The 9 x 9 board has 81 cells, 2 of them anchored, so 79 draws at 0.5 paint about 40. The seed
  // is fixed, so the result is the same on each run.
  if (GetParam().p == 0.5f) {
    EXPECT_GT(paints, 20);
    EXPECT_LT(paints, 60);
  }
  const QModelIndex cell = world.simulation->BoardCells()->index(2, 2);
  EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QColor>(), Rgb(Player(1).functionColour));
}

INSTANTIATE_TEST_SUITE_P(Chances, StrategyEditorFilling,
                         ::testing::Values(FillCase{"Half", "0.5", 0.5f}, FillCase{"None", "0", 0.0f},
                                           FillCase{"All", "1", 1.0f},
                                           // The bar refuses a text that is no number; its value counts.
                                           FillCase{"NotANumberTakesTheBar", "x", 1.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(StrategyEditorTest, FillWithTheRightButtonFillsByTheShares) {
  PopulationStore& s = bench.document.Store();
  Player(8).searchByte = 33;
  const Genome anchored = Player(8);
  editor->ShowWorkingStrategy();
  TakeTitForTat();
  PressFill(Qt::RightButton);
  std::vector<Genome> shared;  // the default shares: entries 1, 2, 3, 4 and 6
  for (int entry : {1, 2, 3, 4, 6}) shared.push_back(Packed(s.library.entries[entry]));
  for (int p = 1; p <= s.playerCount; ++p) {
    // The anchored player keeps its own genome, which need not be one of the shares; it is checked
    // by itself after the loop.
    if (p == 8) continue;
    EXPECT_NE(std::find(shared.begin(), shared.end(), Player(p)), shared.end()) << p;
  }
  EXPECT_EQ(Player(8), anchored);
}

TEST_F(StrategyEditorTest, DistributeOpensTheDistributionWindow) {
  Click(Control<QPushButton>("cmdDistribuir"));
  ASSERT_TRUE(bench.distribution);
  EXPECT_TRUE(bench.distribution->isVisible());
}

// The file dialogs are answered by the test: the path goes into `answer` first, since the menu
// entry asks for it while it runs. An empty path stands for a cancelled dialog. The temporary
// directory is removed with the fixture.
class StrategyEditorFiles : public StrategyEditorTest {
 protected:
  QString PathOf(const char* name) const { return directory.filePath(name); }
  void OpenAnswering(const QString& path) {
    world.files->answer = path;
    testing::Choose(editor, "mnuAbrir");
  }
  void SaveAnswering(const QString& path) {
    world.files->answer = path;
    testing::Choose(editor, "mnuGuardarComo");
  }
  QTemporaryDir directory;
};

TEST_F(StrategyEditorFiles, SavedStrategyOpensAgainWithEveryFieldAndItsName) {
  Genome& g = Player(30);
  g.senValC = 70 * 128 + 30;
  g.senValA = 128 * 20 + 45;
  g.senValP = 100 * 128 + 25;
  g.uncerCopy = kCopyLookBit + 60 * 128 + 5;
  g.irregularBits = 1;
  g.ego[1] = {5, 10, 20, 30, 40, 50};
  editor->TakeFromMap(Current, 30);
  Click(Control<QCheckBox>("chkVecino0"));
  TypeInto(Control<QLineEdit>("txtNombre"), "Mi estrategia");
  SaveAnswering(PathOf("mine.est"));
  ASSERT_FALSE(world.files->saves.empty());
  EXPECT_EQ(world.files->saves.back().defaultSuffix, "est");
  EXPECT_EQ(world.files->saves.back().filter, "*.est|*.est");
  StrategyRecord saved = Working();
  EXPECT_EQ(saved.neighbourMask, (g.neighbourMask & 0xFFFFFF) ^ 1);  // as ticked in the editor

  // Another strategy and another name are put in the controls first, so that the checks after
  // opening can pass only through what the file holds.
  Choose(kUD);
  TypeInto(Control<QLineEdit>("txtNombre"), "otra");
  OpenAnswering(PathOf("mine.est"));
  EXPECT_EQ(Working(), saved);
  EXPECT_EQ(Control<QLineEdit>("txtNombre")->text(), "Mi estrategia");
  // A strategy from a file is no item of the list, so none is marked as chosen.
  EXPECT_EQ(List()->currentIndex(), -1);
  EXPECT_EQ(Control<QCheckBox>("chkVerucktC")->isChecked(), true);
  EXPECT_EQ(Field(8)->text(), "0.7");

  Click(Control<QPushButton>("cmdAgregar"));
  const int added = ListItemCount(bench.document.Store().library) - 1;
  EXPECT_EQ(bench.document.Store().library.entries[added].name, "Mi estrategia");
}

struct BadFileCase {
  const char* label;
  // Null means that no file is written at all, so opening meets a missing path.
  const char* bytes;
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.label; }

class StrategyEditorBadFiles : public StrategyEditorFiles, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(StrategyEditorBadFiles, LeaveTheWorkingStrategyAndSayWhy) {
  const QString path = PathOf("bad.est");
  if (GetParam().bytes) std::ofstream(path.toStdString(), std::ios::binary) << GetParam().bytes;
  editor->ShowWorkingStrategy();
  Choose(kTitForTat);
  const StrategyRecord before = Working();
  const QString name = Control<QLineEdit>("txtNombre")->text();
  const auto message = testing::AnswerMessage([&] { OpenAnswering(path); });
  ASSERT_TRUE(message);
  EXPECT_EQ(message->title, "Aviso");
  EXPECT_TRUE(message->text.contains("bad.est")) << message->text.toStdString();
  EXPECT_EQ(Working(), before);
  EXPECT_EQ(Control<QLineEdit>("txtNombre")->text(), name);
  EXPECT_EQ(List()->currentIndex(), kTitForTat);
}

INSTANTIATE_TEST_SUITE_P(Files, StrategyEditorBadFiles,
                         ::testing::Values(BadFileCase{"Missing", nullptr}, BadFileCase{"Short", " 1 \r\n 0  25  25 \r\n"},
                                           BadFileCase{"NotANumber", " x \r\n"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(StrategyEditorFiles, CancelledDialogsChangeNothingButSaveStillSelects) {
  editor->ShowWorkingStrategy();
  TakeTitForTat();
  const StrategyRecord before = Working();
  const auto message = testing::AnswerMessage([&] { OpenAnswering(""); });
  EXPECT_FALSE(message);
  EXPECT_EQ(Working(), before);
  // Clears the selected strategy, so that finding it there again proves that the cancelled save
  // still stored it.
  Player(0) = Genome{};
  SaveAnswering("");
  EXPECT_EQ(Player(0), Packed(Working()));
  EXPECT_TRUE(QDir(directory.path()).isEmpty());
}

// Before "Start" there is no population: selecting and filling have no world to write.
TEST(EditorWithoutAWorld, SelectsAndFillsNothing) {
  Workbench bench;
  ApplyDefaults(bench.document.Store());
  StrategyEditor& editor = ShowStrategyEditor(bench, true);
  testing::ShowActive(&editor);
  editor.ShowWorkingStrategy();
  testing::ChooseItem(editor.findChild<QComboBox*>("cmbEstrategias"), kTitForTat);
  // Taken after the choice, which itself changes entry 0: from here on the whole store has to stay
  // equal.
  PopulationStore expected = bench.document.Store();
  Click(editor.findChild<QPushButton*>("cmdSeleccionar"));
  Click(editor.findChild<QPushButton*>("cmdLlenar"), Qt::LeftButton);
  Click(editor.findChild<QPushButton*>("cmdLlenar"), Qt::RightButton);
  EXPECT_EQ(bench.document.Store(), expected);
  delete &editor;
}

// "Edit strategies" opens the editor afresh: the list of the library, every other control at
// its design value, whatever entry 0 holds (all zeros at start-up).
TEST(EditStrategiesEntry, OpensTheEditorOnTheLibraryWithTheDesignValues) {
  testing::WorldOnScreen world;
  const StrategyRecord working = world.bench.document.Store().library.entries[0];
  testing::Choose(world.main.get(), "mnuEditar");
  StrategyEditor* editor = world.bench.editor;
  ASSERT_TRUE(editor);
  EXPECT_TRUE(editor->isVisible());
  auto* list = editor->findChild<QComboBox*>("cmbEstrategias");
  ASSERT_EQ(list->count(), ListItemCount(world.bench.document.Store().library));
  EXPECT_EQ(list->itemText(6), "Justo en Ultimátum");
  EXPECT_EQ(list->currentIndex(), 0);
  const auto text = [editor](const QString& name) { return editor->findChild<QLineEdit*>(name)->text(); };
  EXPECT_EQ(text("txtProf"), "8  -> 7");
  EXPECT_EQ(text("txtTotal"), "0");
  for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10}) EXPECT_EQ(text(QString("txtCeroCien%1").arg(i)), "0") << i;
  EXPECT_EQ(text("txtCeroCien7"), "1");
  for (int k = 0; k < 6; ++k) {
    auto* box = editor->findChild<QLineEdit*>(QString("txtColor%1").arg(k));
    EXPECT_EQ(box->text(), "1") << k;
    EXPECT_NE(BoxBackground(box), BoxText(box)) << k;  // the text can be read
  }
  const FunctionPlot* plot = editor->findChild<FunctionPlot*>("pcbFuncion");
  // A plot with the axes alone gives the number of lines and texts to expect, so the test holds no
  // counts of its own that a change to the axes would break.
  FunctionPlot axes(-15, 115, 115, -20);
  DrawResponseAxes(axes);
  EXPECT_EQ(plot->Lines().size(), axes.Lines().size());  // no curve and no points
  EXPECT_EQ(plot->Texts().size(), axes.Texts().size());
  // The design values are shown without being written: entry 0 keeps what it held before the
  // window opened.
  EXPECT_EQ(world.bench.document.Store().library.entries[0], working);
}

// "Select" judges the sensibilities the bars show: on the design values they add up to 0, even
// when entry 0 still holds a strategy taken earlier whose sensibilities add up to 1.
TEST(EditStrategiesEntry, SelectJudgesTheSensibilitiesShown) {
  testing::WorldOnScreen world;
  PopulationStore& s = world.bench.document.Store();
  RecordToGenome(s, kTitForTat, 7, Current);
  // Puts a strategy with sensibilities 100, 0 and 0 into entry 0. The menu entry then opens the
  // editor on its design values and leaves that entry as it is, so store and bars disagree.
  ShowStrategyEditor(world.bench, true).TakeFromMap(Current, 7);
  testing::Choose(world.main.get(), "mnuEditar");
  const StrategyRecord& working = s.library.entries[0];
  // Makes sure that the stored sum alone would be accepted; the refusal below can then come only
  // from the bars.
  ASSERT_EQ((working.senIC + working.senIA) + working.senIP, 100.0f);
  const Genome selected = s.genome[Current][0];
  const auto message = testing::AnswerMessage([&] {
    Click(world.bench.editor->findChild<QPushButton*>("cmdSeleccionar"));
  });
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text, "SenIC + SenIA + SenIP has to be = 1");
  EXPECT_EQ(s.genome[Current][0], selected) << "nothing stored";
  EXPECT_EQ(world.simulation->SelectedStrategyBox()->text(), "0   0   0");
}

// "Toma y Daca" puts "y3 = 100" at the plot's right edge; "Justo en Ultimátum" is the longest
// name in the list.
TEST_F(StrategyEditorTest, EveryTextFitsItsControlAndThePlotHoldsItsLabels) {
  editor->ShowWorkingStrategy();
  for (int entry : {kTitForTat, 6}) {
    Choose(entry);
    // Asked for the first entry alone, the one with this label at the edge. It must be there, or
    // the check for texts outside the plot would pass without having met it.
    ASSERT_TRUE(HasText(Plot(), "y3 = 100", {101.25, 102.5}) || entry != kTitForTat);
    const std::vector<std::string> cut = testing::CutTexts(editor);
    EXPECT_TRUE(cut.empty()) << List()->currentText().toStdString() << testing::Listed(cut);
    const std::vector<std::string> outside = testing::TextsOutside(Plot());
    EXPECT_TRUE(outside.empty()) << List()->currentText().toStdString() << testing::Listed(outside);
  }
}

}  // namespace
}  // namespace zorlan::ui
