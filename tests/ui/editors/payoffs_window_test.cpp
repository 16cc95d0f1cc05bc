// The pay-offs window driven like a user: filling, the box and slider coupling, the game list,
// "Random", "Invert", "Restore", "OK" and closing without it, and the pair test frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "engine/numeric_settings.h"
#include "engine/startup.h"
#include "games/game_analysis.h"
#include "typing_support.h"
#include "ui/editors/payoffs_window.h"
#include "ui/simulation/history_timeline.h"
#include "ui/workbench.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::Click;
using testing::TypeInto;

// Uses a bare bench without a world on screen. The defaults go into the store before the window
// opens, because the window fills its controls from the store at that moment.
class PayoffsWindowTest : public ::testing::Test {
 protected:
  PayoffsWindowTest() {
    ApplyDefaults(bench.document.Store());
    Open();
  }
  // Deletes the window the bench still tracks, not the raw pointer, which dangles once a test has
  // closed the window. After such a close the tracked pointer is null and the delete does nothing.
  ~PayoffsWindowTest() override { delete bench.payoffs.data(); }

  // Can be called again within a test. The raw pointer has to be taken anew each time, since
  // opening replaces the earlier window.
  void Open() {
    window = &OpenPayoffsWindow(bench);
    testing::ShowActive(window);
  }
  QLineEdit* Box(const QString& name) const { return window->findChild<QLineEdit*>(name); }
  // Boxes 0 to 7 are the matrix, 8 to 10 the thresholds, 12 the mutation frequency and 13 the
  // period. A slider shares the number of its box.
  QLineEdit* Parameter(int k) const { return Box(QString("txtParametro%1").arg(k)); }
  QScrollBar* Slider(int k) const { return window->findChild<QScrollBar*>(QString("hsbParametro%1").arg(k)); }
  QString Caption(const char* name) const { return window->findChild<QLabel*>(name)->text(); }
  QString Shown(const char* output, int player) const {
    return Box(QString("%1%2").arg(output).arg(player))->text();
  }
  // The eight matrix boxes in box order T1, T2, R1, R2, P1, P2, S1, S2.
  std::vector<QString> MatrixBoxes() const {
    std::vector<QString> texts;
    for (int k = 0; k < 8; ++k) texts.push_back(Parameter(k)->text());
    return texts;
  }
  void PressInvert(Qt::MouseButton button) { Click(window->findChild<QPushButton*>("cmdInvertir"), button); }

  Workbench bench;
  PayoffsWindow* window = nullptr;
};

using Texts = std::vector<QString>;

TEST_F(PayoffsWindowTest, OpensFilledFromTheStore) {
  EXPECT_EQ(window->windowTitle(), "Pay offs");
  auto* games = window->findChild<QComboBox*>("cmbJuegos");
  ASSERT_EQ(games->count(), 8);
  EXPECT_EQ(games->itemText(4), " Prisioner's Dilemma");
  EXPECT_EQ(games->currentIndex(), -1);
  EXPECT_EQ(MatrixBoxes(), (Texts{"1", "3", "1", "1", "4", "0", "3", "1"}));
  const int sliders[] = {100, 300, 100, 100, 400, 0, 300, 100};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(Slider(k)->value(), sliders[k]) << k;
    // Each entry's bar offers the model's offered pay-offs, in hundredths.
    EXPECT_EQ(Slider(k)->minimum(), kOfferedPayoffRange.lowest * 100) << k;
    EXPECT_EQ(Slider(k)->maximum(), kOfferedPayoffRange.highest * 100) << k;
  }
  for (const char* disposition : {"hsbIrracional1", "hsbIrracional2"}) {
    const auto* bar = window->findChild<QScrollBar*>(disposition);
    EXPECT_EQ(bar->minimum(), kFractionRange.lowest * 100) << disposition;
    EXPECT_EQ(bar->maximum(), kFractionRange.highest * 100) << disposition;
  }
  EXPECT_EQ(Slider(0)->maximum(), 1000);
  EXPECT_EQ(Parameter(12)->text(), "0.005");
  EXPECT_EQ(Slider(12)->value(), 5);
  EXPECT_EQ(Parameter(13)->text(), "10");
  EXPECT_EQ(Slider(13)->value(), 10);
  EXPECT_EQ(Caption("lblParametro10"), "Min. to surive \"today\" (after a move)");
  // The Trust Game's analysis recodes player 2's moves.
  EXPECT_EQ(Caption("lblJugador2_C"), "Player 2 -> 0");
  EXPECT_EQ(Shown("txtProb", 1), "0 / 0 / 1");
  EXPECT_EQ(Shown("txtMov", 1), "[0]");
  EXPECT_EQ(Shown("txtPago", 1), "1");
}

TEST_F(PayoffsWindowTest, ChoosingAGameShowsItAndDerivesAtOnce) {
  testing::ChooseItem(window->findChild<QComboBox*>("cmbJuegos"), 6);
  EXPECT_EQ(MatrixBoxes(), (Texts{"3", "3", "4", "4", "1", "1", "0", "0"}));
  EXPECT_EQ(Caption("lblJugador1_C"), "Player 1 -> 1");
  EXPECT_EQ(Caption("lblJugador1_D"), "Player 1 -> 0");
  EXPECT_EQ(Caption("lblJugador2_C"), "Player 2 -> 1");
  EXPECT_EQ(Caption("lblJugador2_D"), "Player 2 -> 0");
  EXPECT_EQ(bench.document.Store().gameIndex, 6);
  // A second store given the same game supplies the expected matrix, and the analysis is derived
  // from it independently. "OK" isn't pressed, so the choice must have reached the store by
  // itself.
  PopulationStore stag;
  SelectGame(stag, 6);
  EXPECT_EQ(bench.document.Store().matrix, stag.matrix);
  EXPECT_EQ(bench.document.Store().analysis, DeriveGameAnalysis(stag.matrix));
}

// One edit of one box, with the text and the slider position expected afterwards.
struct TypedCase {
  const char* label;
  int box;
  const char* before;  // typed first, to put the slider somewhere ("" = nothing)
  const char* typed;
  const char* shown;
  int slider;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.label; }

class PayoffsTyping : public PayoffsWindowTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(PayoffsTyping, BoxSetsItsSliderAndTakesItsStep) {
  const TypedCase& c = GetParam();
  // The preparatory edit is left out when there is none, as typing nothing would itself be an edit
  // that resets the box.
  if (*c.before) TypeInto(Parameter(c.box), c.before);
  TypeInto(Parameter(c.box), c.typed);
  EXPECT_EQ(Parameter(c.box)->text(), c.shown);
  EXPECT_EQ(Slider(c.box)->value(), c.slider);
}

// The first two cases differ only in where the slider starts. From 100, typing 2.345 moves it to
// 234 and the move writes 2.34 back; already at 234, it doesn't move and the box keeps 2.345.
// Refused texts reset the box to 0, or to 1 for the period. The labels become test names, so they
// must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Boxes, PayoffsTyping,
    ::testing::Values(TypedCase{"PayoffSliderElsewhere", 0, "", "2.345", "2.34", 234},
                      TypedCase{"PayoffSliderAlreadyThere", 0, "2.34", "2.345", "2.345", 234},
                      TypedCase{"MutationFrequency", 12, "", "0.005", "0.005", 5},
                      TypedCase{"Period", 13, "", "20", "20", 20},
                      TypedCase{"PayoffAboveRange", 3, "", "12", "0", 0},
                      TypedCase{"PayoffBelowRange", 3, "", "-1", "0", 0},
                      TypedCase{"ThresholdAboveRange", 8, "", "60", "0", 0},
                      TypedCase{"NotANumber", 9, "2", "abc", "0", 0},
                      TypedCase{"Emptied", 5, "", "", "0", 0},
                      TypedCase{"PeriodResetsToItsMinimum", 13, "", "0", "1", 1}),
    [](const auto& info) { return std::string(info.param.label); });

// The parameter boxes keep the values of their settings' ranges and no other, as the runner
// takes them: each range's ends, and a step beyond each.
TEST_F(PayoffsWindowTest, ParameterBoxesTakeTheirSettingsRange) {
  const std::pair<int, const NumberSetting*> boxes[] = {{8, &kMinSurviveGenerationSetting},
                                                        {9, &kMinReproduceSetting},
                                                        {10, &kMinSurviveTodaySetting},
                                                        {12, &kMutationFrequencySetting},
                                                        {13, &kCheckPeriodSetting}};
  for (const auto& [box, setting] : boxes) {
    const NumberRange range = setting->range;
    for (float value : {range.lowest, range.highest, range.lowest - setting->step, range.highest + setting->step}) {
      TypeInto(Parameter(box), NumberText(value));
      const QString kept = Takes(*setting, value) ? NumberText(value) : NumberText(range.lowest);
      EXPECT_EQ(Parameter(box)->text(), kept) << setting->name << " " << value;
    }
  }
}

TEST_F(PayoffsWindowTest, TypedPayoffReachesTheMatrixAndTheTest) {
  TypeInto(Parameter(4), "2.345");  // P1: the slider moves, the box keeps two decimals
  // Box 4 is P1, stored as P[0]. The matrix takes what the box shows after the slider has had its
  // say, not the text as typed.
  EXPECT_EQ(bench.document.Store().matrix.P[0], 2.34f);
  TypeInto(Parameter(4), "2.345");  // the slider stays: the box keeps what was typed
  EXPECT_EQ(bench.document.Store().matrix.P[0], 2.345f);
  EXPECT_EQ(bench.document.Store().analysis, DeriveGameAnalysis(bench.document.Store().matrix));
}

TEST_F(PayoffsWindowTest, EmptiedBoxTakesTheFocusBack) {
  TypeInto(Parameter(2), "");
  // A widget has the focus only in the active window, so this relies on the fixture having
  // activated it.
  EXPECT_TRUE(Parameter(2)->hasFocus());
  EXPECT_EQ(Parameter(2)->text(), "0");
}

TEST_F(PayoffsWindowTest, RandomThenRestoreBringsBackTheOpeningMatrix) {
  const PayoffMatrix opening = bench.document.Store().matrix;
  // A fixed seed: from the clock a draw can round to the slider's old value, and a slider that
  // does not move leaves its box with the draw's full text.
  bench.document.Store().random.fixedSeed = 20270103u;
  Click(window->findChild<QPushButton*>("cmdAzar"));
  EXPECT_NE(bench.document.Store().matrix, opening);
  for (int k = 0; k < 8; ++k) {
    // Every random entry went through its slider: two decimals at most.
    const float shown = Parameter(k)->text().toFloat();
    EXPECT_EQ(static_cast<float>(Slider(k)->value()) / 100.0f, shown) << k;
  }
  Click(window->findChild<QPushButton*>("cmdRestaurar"));
  EXPECT_EQ(bench.document.Store().matrix, opening);
  EXPECT_EQ(MatrixBoxes(), (Texts{"1", "3", "1", "1", "4", "0", "3", "1"}));
}

TEST_F(PayoffsWindowTest, InvertRotatesWithThePrimaryButtonAndMirrorsWithTheSecondary) {
  const PayoffMatrix opening = bench.document.Store().matrix;
  PressInvert(Qt::LeftButton);
  // The expected matrix comes from applying the engine's own function to a copy, and the box texts
  // below pin the direction of the turn as literal numbers.
  PayoffMatrix rotated = opening;
  RotateMatrix(rotated);
  EXPECT_EQ(bench.document.Store().matrix, rotated);
  EXPECT_EQ(MatrixBoxes(), (Texts{"0", "1", "1", "1", "3", "3", "1", "4"}));
  // Together with the press above this makes four quarter turns, which must end at the opening
  // matrix.
  for (int i = 0; i < 3; ++i) PressInvert(Qt::LeftButton);
  EXPECT_EQ(bench.document.Store().matrix, opening);

  PressInvert(Qt::RightButton);
  PayoffMatrix mirrored = opening;
  MirrorMatrix(mirrored);
  EXPECT_EQ(bench.document.Store().matrix, mirrored);
  // Mirroring undoes itself, so a second press is enough to return. The middle button that follows
  // must leave the matrix as it is.
  PressInvert(Qt::RightButton);
  EXPECT_EQ(bench.document.Store().matrix, opening);
  PressInvert(Qt::MiddleButton);
  EXPECT_EQ(bench.document.Store().matrix, opening);
}

TEST_F(PayoffsWindowTest, ClosingWithoutOkKeepsTheMatrixButNotTheParameters) {
  // A copy taken before the edits. The threshold typed below waits for "OK", while the pay-off
  // goes into the store as soon as it is typed, so closing loses the first and keeps the second.
  const SimulationParameters parameters = bench.document.Store().parameters;
  TypeInto(Parameter(8), "1.5");
  TypeInto(Parameter(0), "5");
  window->close();
  // Delivers the deferred deletion. From here on the window pointer is dangling and only the bench
  // may be read.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(bench.payoffs);
  EXPECT_EQ(bench.document.Store().parameters, parameters);
  EXPECT_EQ(bench.document.Store().matrix.T[0], 5.0f);
}

TEST_F(PayoffsWindowTest, OkCommitsTheParametersAndCloses) {
  TypeInto(Parameter(8), "1.5");
  TypeInto(Parameter(9), "2.25");
  TypeInto(Parameter(10), "0.5");
  TypeInto(Parameter(12), "0.2");
  TypeInto(Parameter(13), "35");
  Click(window->findChild<QPushButton*>("cmdAceptar"));
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(bench.payoffs);
  // The store belongs to the bench and outlives the window. The typed values differ from each
  // other, so two boxes committed to each other's field would be noticed.
  const SimulationParameters& p = bench.document.Store().parameters;
  EXPECT_EQ(p.minSurviveGeneration, 1.5f);
  EXPECT_EQ(p.minReproduce, 2.25f);
  EXPECT_EQ(p.minSurviveToday, 0.5f);
  EXPECT_EQ(p.mutationFrequency, 0.2f);
  EXPECT_EQ(p.coopCheckPeriod, 35);
}

TEST_F(PayoffsWindowTest, OpeningAfreshReplacesTheWindowAndItsState) {
  // This 3 is never committed, so the reopened window reads the store again and shows 0.
  TypeInto(Parameter(8), "3");
  Open();
  EXPECT_EQ(Parameter(8)->text(), "0");
}

// A value from a world file beyond its slider's range shows unchanged, the slider at its end,
// and stays unless the user edits the box.
TEST_F(PayoffsWindowTest, ValueBeyondTheSliderShowsAndStaysUntilEdited) {
  // The values are put straight into the store, so the window has to be reopened to show them.
  bench.document.Store().matrix.T[0] = 12.5f;
  bench.document.Store().parameters.minReproduce = -3;
  Open();
  EXPECT_EQ(Parameter(0)->text(), "12.5");
  // 12.5 would be 1250 hundredths, and the slider stops at its maximum of 1000. Writing that
  // position back would turn the pay-off into 10.
  EXPECT_EQ(Slider(0)->value(), 1000);
  EXPECT_EQ(Parameter(9)->text(), "-3");
  EXPECT_EQ(Slider(9)->value(), 0);
  // Visiting a box without editing it must not run the range check, or both values would be reset.
  testing::PassThrough(Parameter(0));
  testing::PassThrough(Parameter(9));
  EXPECT_EQ(Parameter(0)->text(), "12.5");
  // "Restore" has to bring back the stored 12.5, not the 10 that the slider stands for.
  Click(window->findChild<QPushButton*>("cmdRestaurar"));
  EXPECT_EQ(Parameter(0)->text(), "12.5");
  EXPECT_EQ(bench.document.Store().matrix.T[0], 12.5f);
  // Typing the same text does count as an edit, so now the range check applies and resets the box
  // to 0.
  TypeInto(Parameter(0), "12.5");
  EXPECT_EQ(Parameter(0)->text(), "0");
}

TEST_F(PayoffsWindowTest, PairTestFollowsTheMoveOrderAndTheDispositions) {
  testing::ChooseItem(window->findChild<QComboBox*>("cmbJuegos"), 1);  // Gallina
  TypeInto(Box("txtIrracional1"), "0.5");
  TypeInto(Box("txtIrracional2"), "0.5");
  // With a move order chosen, some outputs carry a second figure in parentheses. Under "optSimult"
  // below, player 1's "txtExito" keeps only the plain 0.5.
  Click(window->findChild<QRadioButton*>("optYo1"));
  EXPECT_EQ(Shown("txtProb", 1), "0 / 0.5 / 1");
  EXPECT_EQ(Shown("txtExito", 1), "(0.875) 0.5");
  EXPECT_EQ(Shown("txtIa", 1), "(0.312) 0.5");
  EXPECT_EQ(Shown("txtPago", 1), "(3.5) 2");
  EXPECT_EQ(Shown("txtPago", 2), "(2) 2");
  Click(window->findChild<QRadioButton*>("optSimult"));
  EXPECT_EQ(Shown("txtExito", 1), "0.5");
  // The disposition slider refreshes the test as it moves.
  testing::ClickArrow(window->findChild<QScrollBar*>("hsbIrracional1"), testing::Arrow::Right, 25);
  EXPECT_EQ(Box("txtIrracional1")->text(), "0.75");
  EXPECT_EQ(Shown("txtMov", 1), "[0.75]");
}

// At a past generation an entry typed asks first: declined, the box and its slider show the
// matrix again; accepted, the run goes on from there with the entry.
TEST(PayoffsAtAPastGeneration, ADeclinedEntryShowsTheMatrixAgain) {
  testing::WorldOnScreen world(3u);
  for (int g = 0; g < 2; ++g) Click(world.simulation->StartButton(), Qt::RightButton);
  Click(world.simulation->Timeline()->BackButton());
  Click(world.simulation->PayoffsButton());
  PayoffsWindow* window = world.bench.payoffs;
  ASSERT_TRUE(window);
  testing::ShowActive(window);
  auto* box = window->findChild<QLineEdit*>("txtParametro2");
  auto* slider = window->findChild<QScrollBar*>("hsbParametro2");
  const PayoffMatrix shown = world.bench.document.Store().matrix;
  const QString text = box->text();
  const int position = slider->value();
  const auto declined = testing::AnswerMessage([&] { TypeInto(box, "7.5"); }, QMessageBox::Cancel);
  ASSERT_TRUE(declined);
  EXPECT_EQ(world.bench.document.Store().matrix, shown);
  EXPECT_EQ(box->text(), text);
  EXPECT_EQ(slider->value(), position);
  EXPECT_TRUE(world.bench.document.ShowsPast());
  testing::ShowActive(window);  // the user comes back to the window after the message
  ASSERT_TRUE(testing::AnswerMessage([&] { TypeInto(box, "7.5"); }));
  EXPECT_EQ(world.bench.document.Store().matrix.R[0], 7.5f);
  EXPECT_EQ(world.bench.document.Store().analysis, DeriveGameAnalysis(world.bench.document.Store().matrix));
  EXPECT_EQ(slider->value(), 750);
  EXPECT_FALSE(world.bench.document.ShowsPast());
  delete window;
}

// The main window's menu entry, the simulation window's button and its menu entry each open the
// window afresh; "OK" with a world shows the thresholds in the simulation window.
TEST(PayoffsEntries, EveryEntryOpensTheWindowAfresh) {
  testing::WorldOnScreen world;
  // The 1.5 is left uncommitted on purpose: a following entry that shows 0 must have opened a new
  // window. The assertion leaves only this lambda when it fails, not the whole test.
  const auto typeThreshold = [&] {
    ASSERT_TRUE(world.bench.payoffs);
    testing::ShowActive(world.bench.payoffs);
    TypeInto(world.bench.payoffs->findChild<QLineEdit*>("txtParametro8"), "1.5");
  };
  // Looks the window up through the bench at every call, because each entry replaces it and a kept
  // pointer would dangle.
  const auto shownThreshold = [&] { return world.bench.payoffs->findChild<QLineEdit*>("txtParametro8")->text(); };
  testing::Choose(world.main.get(), "mnuPagos");
  typeThreshold();
  Click(world.simulation->PayoffsButton());
  EXPECT_EQ(shownThreshold(), "0");
  typeThreshold();
  testing::Choose(world.simulation, "mnuPagos");
  EXPECT_EQ(shownThreshold(), "0");
  typeThreshold();
  Click(world.bench.payoffs->findChild<QPushButton*>("cmdAceptar"));
  // Only this last 1.5 was confirmed with "OK", so it is the one that reaches the simulation
  // window.
  EXPECT_EQ(world.simulation->findChild<QLabel*>("lblVida")->text(), "survive: 1.5");
}

// The period's sentence keeps its whole caption, and shows it up to "generations": the Spanish
// repetition after it is left out of sight.
TEST_F(PayoffsWindowTest, ThePeriodSentenceEndsAtGenerations) {
  auto* sentence = window->findChild<QLabel*>("lbltest");
  ASSERT_TRUE(sentence);
  EXPECT_TRUE(sentence->text().endsWith("generaciones."));
  const QFontMetrics metrics(sentence->font());
  const QString shown = sentence->text().left(sentence->text().indexOf("generations") + 11);
  EXPECT_GE(sentence->width(), metrics.horizontalAdvance(shown));
  EXPECT_LT(sentence->width(), metrics.horizontalAdvance(shown + "   gen"));
}

}  // namespace
}  // namespace zorlan::ui
