// Going back through a run in the simulation window: the timeline under the board walked with
// its buttons, its keys and the cooperation chart, every view showing a past generation as it
// showed it live; going on from a past generation, asked first; saving there; the history's
// limit.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QFile>
#include <QApplication>
#include <QFont>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "player_views_test_support.h"
#include "engine/startup.h"
#include "files/world_file.h"
#include "games/game_analysis.h"
#include "ui/editors/distribution_window.h"
#include "ui/editors/function_plot.h"
#include "ui/editors/payoffs_window.h"
#include "ui/history_limit.h"
#include "strategies/strategy_library.h"
#include "tests/engine/store_differences.h"
#include "ui/editors/strategy_editor.h"
#include "ui/explanation/compare_window.h"
#include "ui/explanation/cooperation_window.h"
#include "ui/explanation/details_window.h"
#include "ui/explanation/mutations_window.h"
#include "ui/explanation/neighbourhood_panel.h"
#include "ui/explanation/player_views.h"
#include "ui/main/neighbourhoods_dialog.h"
#include "ui/explanation/results_grid.h"
#include "ui/simulation/board_model.h"
#include "ui/simulation/board_view.h"
#include "ui/simulation/history_timeline.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::ClickCell;
using testing::ClickPlayer;
using testing::RunGeneration;

constexpr int kClient = 16;  // plays its entrepreneurs; the results grid lists its meetings
constexpr int kPlayed = 6;

// Every cell of a grid as the user sees it: text, tooltip, colours, bold and italic.
QStringList Contents(const QAbstractItemModel* model) {
  QStringList cells;
  for (int r = 0; r < model->rowCount(); ++r)
    for (int c = 0; c < model->columnCount(); ++c) {
      const QModelIndex i = model->index(r, c);
      const QFont font = i.data(Qt::FontRole).value<QFont>();
      cells << QString("%1,%2 %3 [%4] %5/%6 %7%8")
                   .arg(r)
                   .arg(c)
                   .arg(i.data().toString(), i.data(Qt::ToolTipRole).toString(),
                        i.data(Qt::BackgroundRole).value<QColor>().name(),
                        i.data(Qt::ForegroundRole).value<QColor>().name())
                   .arg(font.bold() ? "b" : "")
                   .arg(font.italic() ? "i" : "");
    }
  return cells;
}

// The tooltip a widget shows when the mouse rests on it.
QString TipOf(QWidget* w) {
  QHelpEvent rest(QEvent::ToolTip, QPoint(1, 1), w->mapToGlobal(QPoint(1, 1)));
  QApplication::sendEvent(w, &rest);
  return w->toolTip();
}

// What the windows show of a generation.
struct Shown {
  QString generation, time;
  QStringList board, results, details, mutations, panelTips;
  PanelModel panel;
  QStringList detailBoxes;
  bool operator==(const Shown&) const = default;
};

// The first cell two grids show differently.
std::string FirstDifference(const QStringList& a, const QStringList& b) {
  for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) return (a[i] + " | " + b[i]).toStdString();
  return a.size() == b.size() ? "none" : "the sizes";
}

class HistoryTimelineTest : public ::testing::Test {
 protected:
  HistoryTimelineTest() {
    store().parameters.mutationFrequency = 0.2f;
    store().parameters.coopCheckPeriod = 2;
    testing::Choose(window, "mnuVerMutaciones");
    ClickPlayer(window, kClient);
  }

  PopulationStore& store() { return bench.document.Store(); }
  HistoryTimeline* Timeline() { return window->Timeline(); }
  QString Label(const char* name) { return window->findChild<QLabel*>(name)->text(); }

  // The start button's single step, then the first meeting of the results grid explained.
  void PlayAndExplain() {
    RunGeneration(window);
    ClickCell(window->ResultsGrid(), kResultsHeaderRows, 4);
  }

  // The player chosen on the board, then its first meeting explained.
  void ChooseAndExplain(int p) {
    ClickPlayer(window, p);
    ClickCell(window->ResultsGrid(), kResultsHeaderRows, 4);
  }

  // A double-click paints the SelectedStrategy onto the player.
  void PaintPlayer(int p) {
    const testing::GridCell cell = testing::CellOf(window, p);
    testing::DoubleClickCell(window->Board(), cell.row, cell.column);
  }

  Shown Now() {
    Shown s;
    s.generation = Label("lblGeneracion");
    s.time = Label("lblTimer");
    s.board = Contents(window->BoardCells());
    s.results = Contents(testing::Views(window).Results().Model());
    s.panel = testing::Views(window).Panel().Model();
    for (int i = 0; i < 25; ++i) {
      NeighbourhoodPanel& panel = testing::Views(window).Panel();
      s.panelTips << TipOf(panel.PlayerLabel(i)) << TipOf(panel.PlayerBox(i));
    }
    if (bench.details) {
      s.details = Contents(bench.details->Model());
      for (const char* box : {"txtMediaIc", "txtMediaIa", "txtProf", "txtExitoEstimado", "txtEquidadReal"})
        s.detailBoxes << bench.details->findChild<QLineEdit*>(box)->text();
    }
    if (bench.mutations) s.mutations = Contents(bench.mutations->Model());
    return s;
  }

  // kPlayed generations, each explained as it was played.
  std::vector<Shown> PlayLive() {
    std::vector<Shown> live;
    for (int g = 0; g < kPlayed; ++g) {
      PlayAndExplain();
      live.push_back(Now());
    }
    return live;
  }

  void ExpectShows(const std::vector<Shown>& live, int generation, const char* how) {
    EXPECT_EQ(Timeline()->Bar()->value(), generation - 1) << how;
    EXPECT_EQ(store().run.generationCounter, generation) << how;
    const Shown now = Now();
    const Shown& then = live[generation - 1];
    EXPECT_EQ(now.generation, then.generation) << how;
    EXPECT_EQ(now.time, then.time) << how;
    EXPECT_TRUE(now.board == then.board) << how << " at " << generation << ": " << FirstDifference(now.board, then.board);
    EXPECT_TRUE(now.panel == then.panel) << how << " at " << generation;
    EXPECT_TRUE(now.panelTips == then.panelTips) << how << " at " << generation << ": "
                                                 << FirstDifference(now.panelTips, then.panelTips);
    EXPECT_TRUE(now.results == then.results) << how << " at " << generation << ": " << FirstDifference(now.results, then.results);
    EXPECT_TRUE(now.mutations == then.mutations) << how << " at " << generation << ": " << FirstDifference(now.mutations, then.mutations);
    // The details window explains the meeting it explained, as it stood at this generation.
    EXPECT_TRUE(now.details == then.details) << how << " at " << generation << ": " << FirstDifference(now.details, then.details);
    EXPECT_EQ(now.detailBoxes, then.detailBoxes) << how << " at " << generation;
  }

  testing::WorldOnScreen world{5u};
  Workbench& bench = world.bench;
  SimulationWindow* window = world.simulation;
};

TEST_F(HistoryTimelineTest, WalkingTheTimelineShowsEachGenerationAsItWasShownLive) {
  const std::vector<Shown> live = PlayLive();
  ASSERT_TRUE(bench.details && bench.mutations);
  ASSERT_EQ(Timeline()->Caption()->text(), QString("Now: generation %1").arg(kPlayed));
  // Each generation is explained by the same meeting, so the one window follows them all.
  for (const Shown& s : live) ASSERT_EQ(s.details.size(), live[0].details.size());
  int mutated = 0;
  for (const Shown& s : live) mutated += !s.mutations.isEmpty();
  ASSERT_GT(mutated, 0) << "no generation logged a mutation";
  ASSERT_FALSE(live[0].panelTips.filter(" = ").isEmpty()) << "no score averaged in the panel's tooltips";
  const PopulationStore present = store();
  const QLabel* rate = window->findChild<QLabel*>("lblVelocidad");
  ASSERT_TRUE(rate);
  const QString rateLive = rate->text();

  for (int g = kPlayed - 1; g >= 1; --g) {
    testing::Click(Timeline()->BackButton());
    ExpectShows(live, g, "back button");
    EXPECT_EQ(Timeline()->Caption()->text(), QString("Back at generation %1").arg(g));
  }
  EXPECT_FALSE(Timeline()->BackButton()->isEnabled());
  Timeline()->Bar()->setFocus();
  for (int g = 2; g <= 4; ++g) {
    QTest::keyClick(Timeline()->Bar(), Qt::Key_Right);
    ExpectShows(live, g, "Right");
  }
  QTest::keyClick(Timeline()->Bar(), Qt::Key_Left);
  ExpectShows(live, 3, "Left");
  QTest::keyClick(Timeline()->ForwardButton(), Qt::Key_Home);  // the keys work on the buttons too
  ExpectShows(live, 1, "Home");
  testing::Click(Timeline()->ForwardButton());
  ExpectShows(live, 2, "forward button");
  QTest::keyClick(Timeline()->Bar(), Qt::Key_End);
  ExpectShows(live, kPlayed, "End");
  EXPECT_EQ(Timeline()->Caption()->text(), QString("Now: generation %1").arg(kPlayed));
  EXPECT_FALSE(Timeline()->ForwardButton()->isEnabled());
  EXPECT_FALSE(bench.document.ShowsPast());
  EXPECT_TRUE(store() == present);
  EXPECT_EQ(rate->text(), rateLive) << "generations played again for the views counted as played";
}

TEST_F(HistoryTimelineTest, PlayersAreInspectedAndComparedAtAPastGeneration) {
  PlayLive();
  for (int g = kPlayed; g > 3; --g) testing::Click(Timeline()->BackButton());
  ASSERT_EQ(store().run.generationCounter, 3);
  ChooseAndExplain(kClient);
  const Shown chosen = Now();
  const PopulationStore before = store();
  const int other = kClient + 1;
  const auto asked = testing::AnswerMessage([&] {
    // Another player chosen on the board: the panel centres on it and the results grid lists
    // its meetings of generation 3.
    ClickPlayer(window, other);
    EXPECT_EQ(store().run.selectedPlayer, other);
    EXPECT_EQ(testing::Views(window).Panel().Model().positions[kPanelCentre].player, other);
    EXPECT_FALSE(testing::Views(window).Results().Model()->Text(kResultsHeaderRows, 4).isEmpty());
    // Its strategy picked, a pair compared, the editor opened on its genome of generation 3.
    ClickPlayer(window, other, Qt::RightButton);
    EXPECT_TRUE(store().genome[Current][0] == before.genome[Current][other]);
    ClickPlayer(window, other, Qt::RightButton, Qt::ShiftModifier);
    ClickPlayer(window, kClient, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_TRUE(bench.compare && bench.compare->isVisible());
    testing::Click(testing::Views(window).Panel().PreviousStrategyBox());
    ASSERT_TRUE(bench.editor);
    StrategyRecord expected = GenomeToRecord(before.genome[Previous][other]);
    expected.name = store().library.entries[0].name;
    EXPECT_EQ(store().library.entries[0], expected);
  });
  EXPECT_FALSE(asked) << "inspecting is no change of the world";
  EXPECT_TRUE(bench.document.ShowsPast());
  for (int p = 1; p <= store().playerCount; ++p) EXPECT_TRUE(store().genome[Current][p] == before.genome[Current][p]) << p;
  // Back to the first player: the views show generation 3 as before.
  ChooseAndExplain(kClient);
  const Shown after = Now();
  EXPECT_TRUE(after == chosen) << FirstDifference(after.results, chosen.results);
}

TEST_F(HistoryTimelineTest, TheCooperationChartGoesToTheGenerationClicked) {
  PlayLive();
  testing::Click(window->findChild<QPushButton*>("cmdCoopGlob"));
  ASSERT_TRUE(bench.cooperation);
  FunctionPlot* chart = bench.cooperation->Chart();
  struct Case {
    double x;  // where the chart is clicked, in generations
    int shown;
  };
  // The generation under the pointer; left of the first one kept, that one.
  for (const Case c : {Case{4.2, 4}, Case{1.4, 1}, Case{0.2, 1}, Case{5.8, 6}, Case{3.1, 3}}) {
    QTest::mouseClick(chart, Qt::LeftButton, {}, chart->ToPixel({c.x, 50}).toPoint());
    EXPECT_EQ(store().run.generationCounter, c.shown) << c.x;
    EXPECT_EQ(Label("lblGeneracion"), QString::number(c.shown)) << c.x;
    EXPECT_EQ(Timeline()->Bar()->value(), c.shown - 1) << c.x;
  }
}

TEST_F(HistoryTimelineTest, GoingOnFromAPastGenerationAsksAndDropsTheLaterOnes) {
  std::vector<PopulationStore> ends;
  for (int g = 0; g < 5; ++g) {
    RunGeneration(window);
    ends.push_back(store());
  }
  testing::Click(Timeline()->BackButton());
  testing::Click(Timeline()->BackButton());
  ASSERT_EQ(store().run.generationCounter, 3);

  // Declined, nothing changes and the controls show the world as it was.
  const PopulationStore before = store();
  auto* iterations = window->findChild<QScrollBar*>("hsbIter");
  struct Edit {
    const char* name;
    std::function<void()> make;
  };
  const Edit edits[] = {
      {"one generation", [&] { RunGeneration(window); }},
      {"the run started", [&] { testing::Click(window->StartButton()); }},
      {"a player painted", [&] { PaintPlayer(kClient + 2); }},
      {"\"New\"", [&] { testing::Click(window->NewButton()); }},
      {"a rule chosen", [&] { testing::Choose(window, "mnuRegla0"); }},
      {"an option", [&] { testing::Choose(window, "mnuOpcion1"); }},
      {"the iterations", [&] { testing::ClickArrow(iterations, testing::Arrow::Right); }},
  };
  for (const Edit& e : edits) {
    const auto declined = testing::AnswerMessage(e.make, QMessageBox::Cancel);
    ASSERT_TRUE(declined) << e.name;
    EXPECT_EQ(declined->title, "Aviso") << e.name;
    EXPECT_EQ(declined->text, "Going on from generation 3 drops the 2 generations played after it.") << e.name;
    PopulationStore expected = before;
    expected.run.selectedPlayer = store().run.selectedPlayer;  // a painting's first click chooses a player
    EXPECT_TRUE(store() == expected) << e.name << ": " << Differences(store(), expected);
    EXPECT_EQ(RecordedCount(bench.document.History()), 5) << e.name;
    EXPECT_TRUE(bench.document.ShowsPast()) << e.name;
    EXPECT_EQ(Label("lblGeneracion"), "3") << e.name;
    EXPECT_FALSE(testing::MenuItem(window, "mnuRegla0")->isChecked()) << e.name;
    EXPECT_TRUE(testing::MenuItem(window, "mnuRegla1")->isChecked()) << e.name;
    EXPECT_EQ(testing::MenuItem(window, "mnuOpcion1")->isChecked(), before.settings.options.completeMutation) << e.name;
    EXPECT_EQ(iterations->value(), 4) << e.name;
    EXPECT_EQ(window->findChild<QLineEdit*>("txtIter")->text(), "4") << e.name;
  }

  // Accepted: the run goes on from generation 3 and plays generation 4 as it was played.
  ASSERT_TRUE(testing::AnswerMessage([&] { RunGeneration(window); }));
  EXPECT_FALSE(bench.document.ShowsPast());
  EXPECT_EQ(RecordedCount(bench.document.History()), 4);
  PopulationStore expected = ends[3];
  expected.run.selectedPlayer = kClient + 2;  // the painting's first click chose it
  EXPECT_TRUE(store() == expected) << Differences(store(), expected);
  EXPECT_EQ(Timeline()->Caption()->text(), "Now: generation 4");
  EXPECT_FALSE(Timeline()->ForwardButton()->isEnabled());

  // One generation back, and the last one is dropped for an edit.
  testing::Click(Timeline()->BackButton());
  const auto asked = testing::AnswerMessage([&] { PaintPlayer(kClient + 2); });
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->text, "Going on from generation 3 drops the generation played after it.");
  EXPECT_EQ(RecordedCount(bench.document.History()), 3);
  EXPECT_TRUE(store().genome[Current][kClient + 2] == store().genome[Current][0]);
  // At the present nothing is asked.
  EXPECT_FALSE(testing::AnswerMessage([&] { RunGeneration(window); }));
  EXPECT_EQ(store().run.generationCounter, 4);
}

TEST_F(HistoryTimelineTest, TheOtherWindowsShowTheGenerationShown) {
  testing::Click(window->PayoffsButton());
  ASSERT_TRUE(bench.payoffs);
  DistributionWindow& distribution = ShowDistributionWindow(bench);
  testing::Click(window->NeighbourhoodsButton());
  ASSERT_TRUE(bench.neighbourhoods);
  auto* repeats = bench.neighbourhoods->findChild<QLineEdit*>("txtRepes");
  const QString startRepeats = repeats->text();
  for (int g = 0; g < 2; ++g) RunGeneration(window);
  // Edits between two generations: another game, shown in the pay-offs window's boxes, and
  // another reserve chosen in the neighbourhoods dialog.
  SelectGame(store(), 4);
  DeriveGameAnalysis(store());
  bench.payoffs->ShowMatrix();
  const PayoffMatrix edited = store().matrix;
  testing::ClickArrow(bench.neighbourhoods->findChild<QScrollBar*>("hsbRepes"), testing::Arrow::Right);
  const QString editedRepeats = repeats->text();
  ASSERT_NE(editedRepeats, startRepeats);
  RunGeneration(window);
  auto* reward = bench.payoffs->findChild<QLineEdit*>("txtParametro0");
  ASSERT_TRUE(reward);
  const QString editedReward = reward->text();
  // Walking back and forth with both windows open asks nothing and shows each generation's matrix.
  const auto asked = testing::AnswerMessage([&] {
    testing::Click(Timeline()->BackButton());
    testing::Click(Timeline()->BackButton());
    EXPECT_FALSE(store().matrix == edited);
    EXPECT_NE(reward->text(), editedReward);
    EXPECT_EQ(distribution.findChild<QLineEdit*>("txtPorcion1")->text(), "20");  // "UD"'s start-up share
    EXPECT_EQ(repeats->text(), startRepeats);
    testing::Click(Timeline()->ForwardButton());
    testing::Click(Timeline()->ForwardButton());
  });
  EXPECT_FALSE(asked) << asked->text.toStdString();
  EXPECT_TRUE(store().matrix == edited);
  EXPECT_EQ(reward->text(), editedReward);
  EXPECT_EQ(repeats->text(), editedRepeats);
  // At a past generation "Random" is an edit: it asks first.
  testing::Click(Timeline()->BackButton());
  const PayoffMatrix shown = store().matrix;
  EXPECT_TRUE(testing::AnswerMessage([&] { testing::Click(bench.payoffs->findChild<QPushButton*>("cmdAzar")); },
                                     QMessageBox::Cancel));
  EXPECT_TRUE(store().matrix == shown);
  EXPECT_TRUE(distribution.isVisible());
}

TEST_F(HistoryTimelineTest, AWorldSavedAtAPastGenerationIsTheWorldSavedThen) {
  const QTemporaryDir directory;
  const QString then = directory.filePath("then.dpt"), later = directory.filePath("later.dpt");
  for (int g = 0; g < 3; ++g) RunGeneration(window);
  world.files->answer = then;
  testing::Choose(window, "mnuGuardarComo");
  for (int g = 0; g < 2; ++g) RunGeneration(window);
  testing::Click(Timeline()->BackButton());
  testing::Click(Timeline()->BackButton());
  world.files->answer = later;
  testing::Choose(window, "mnuGuardarComo");
  QFile a(then), b(later);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  const QByteArray saved = a.readAll();
  EXPECT_TRUE(saved.contains("[Semilla]"));
  EXPECT_EQ(b.readAll(), saved);
}

TEST_F(HistoryTimelineTest, ANewWorldStartsAHistoryOfItsOwn) {
  for (int g = 0; g < 3; ++g) RunGeneration(window);
  // The new world is made from the present, as without the history: it counts on from there.
  const int32_t present = store().run.generationCounter;
  testing::Click(Timeline()->BackButton());
  ASSERT_TRUE(bench.document.ShowsPast());
  const auto asked = testing::AnswerMessage([&] { testing::Click(world.main->findChild<QPushButton*>("cmdVerPartidas")); });
  EXPECT_FALSE(asked) << "a new world drops no generation of its own";
  ASSERT_TRUE(bench.simulation);
  EXPECT_FALSE(bench.document.ShowsPast());
  EXPECT_EQ(RecordedCount(bench.document.History()), 0);
  HistoryTimeline* timeline = bench.simulation->Timeline();
  EXPECT_EQ(timeline->Caption()->text(), "No generation kept");
  EXPECT_FALSE(timeline->BackButton()->isEnabled());
  EXPECT_FALSE(timeline->Bar()->isEnabled());
  RunGeneration(bench.simulation);
  EXPECT_EQ(RecordedCount(bench.document.History()), 1);
  EXPECT_EQ(timeline->Caption()->text(), QString("Now: generation %1").arg(present + 1));
}

TEST_F(HistoryTimelineTest, AFileThatCannotBeReadLeavesThePresentShown) {
  const QTemporaryDir directory;
  const QString junk = directory.filePath("junk.dpt");
  QFile file(junk);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("no world\n");
  file.close();
  for (int g = 0; g < 3; ++g) RunGeneration(window);
  const PopulationStore present = store();
  testing::Click(Timeline()->BackButton());
  world.files->answer = junk;
  const auto told = testing::AnswerMessage([&] { testing::Choose(world.main.get(), "mnuAbrir"); });
  ASSERT_TRUE(told);
  EXPECT_FALSE(bench.document.ShowsPast());
  EXPECT_TRUE(store() == present) << Differences(store(), present);
  EXPECT_EQ(Label("lblGeneracion"), "3");
  EXPECT_EQ(Timeline()->Caption()->text(), "Now: generation 3");
}

TEST_F(HistoryTimelineTest, ClosingTheWindowBringsThePresentBackAndLetsTheHistoryGo) {
  for (int g = 0; g < 3; ++g) RunGeneration(window);
  const PopulationStore present = store();
  testing::Click(Timeline()->BackButton());
  window->close();
  EXPECT_FALSE(bench.document.ShowsPast());
  EXPECT_TRUE(store() == present) << Differences(store(), present);
  EXPECT_EQ(RecordedCount(bench.document.History()), 0);
  EXPECT_EQ(HistoryBytes(bench.document.History()), 0u);
}

// "Go to" shows a generation kept and runs on to a later one; "Play" plays so many generations
// from the generation shown, going on from a past one when the user agrees; a click on the
// bar's groove goes to the generation under the pointer.
TEST_F(HistoryTimelineTest, GoingToAGenerationPlayingSomeAndClickingTheGroove) {
  for (int g = 0; g < 8; ++g) RunGeneration(window);
  const auto goTo = [this](const QString& typed) {
    QLineEdit* box = Timeline()->GoToBox();
    box->selectAll();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
  };
  const auto stopped = [this] { return QTest::qWaitFor([this] { return !store().run.running; }, 20000); };
  goTo("3");
  EXPECT_EQ(Timeline()->Caption()->text(), "Back at generation 3");
  EXPECT_EQ(store().run.generationCounter, 3);
  for (const char* wrong : {"0", "three", ""}) {
    const auto message = testing::AnswerMessage([&] { goTo(wrong); });
    ASSERT_TRUE(message) << wrong;
    EXPECT_TRUE(message->text.contains("the history keeps generations 1 to 8")) << message->text.toStdString();
    EXPECT_EQ(store().run.generationCounter, 3) << wrong;
  }
  goTo("12");  // from the present, not from generation 3 shown
  ASSERT_TRUE(stopped());
  EXPECT_EQ(store().run.generationCounter, 12);
  EXPECT_EQ(Timeline()->Caption()->text(), "Now: generation 12");
  EXPECT_EQ(RecordedCount(bench.document.History()), 12);

  Timeline()->PlayCount()->setValue(5);
  testing::Click(Timeline()->PlayButton());
  ASSERT_TRUE(stopped());
  EXPECT_EQ(store().run.generationCounter, 17);
  goTo("10");
  const auto asked = testing::AnswerMessage([this] { testing::Click(Timeline()->PlayButton()); });
  ASSERT_TRUE(asked);
  EXPECT_TRUE(asked->text.startsWith("Going on from generation 10")) << asked->text.toStdString();
  ASSERT_TRUE(stopped());
  EXPECT_EQ(store().run.generationCounter, 15);
  EXPECT_EQ(Timeline()->Caption()->text(), "Now: generation 15");

  QSlider* bar = Timeline()->Bar();
  ASSERT_EQ(bar->maximum(), 14);
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->value();
  const QRect groove = bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, bar);
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(groove.left() + groove.width() / 4, groove.center().y()));
  EXPECT_NEAR(bar->value(), 3.5, 1.5);
  EXPECT_EQ(store().run.generationCounter, bar->value() + 1);
}

// Types each of `values` in turn into the prompts that come up, and closes with OK each message
// that comes up between them, keeping its text.
struct LimitAnswers {
  std::vector<QString> values;
  std::vector<QString> messages;
  std::vector<QString> asked;  // the text each prompt opened with
  QTimer watch;

  explicit LimitAnswers(std::vector<QString> typed) : values(std::move(typed)) {
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        messages.push_back(box->text());
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
      } else if (auto* prompt = qobject_cast<QInputDialog*>(modal); prompt && asked.size() < values.size()) {
        auto* box = prompt->findChild<QLineEdit*>();
        asked.push_back(box->text());
        box->selectAll();
        QTest::keyClicks(box, values[asked.size() - 1]);
        QTest::keyClick(box, Qt::Key_Return);
      }
    });
    watch.start();
  }
};

// Answers the next prompt with `value`.
void AnswerNumber(int value) {
  QTimer::singleShot(0, [value] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    dialog->setTextValue(QString::number(value));
    dialog->accept();
  });
}

// A negative number, one too large and a word are refused with a message giving the range, the
// prompt asked again with what was typed; the limit stays until a number in range comes.
TEST_F(HistoryTimelineTest, TheLimitRefusesWhatIsOutOfItsRange) {
  const size_t before = bench.document.History().limitBytes;
  LimitAnswers answers({"-5", "99999999999999", "many", " 12 "});
  Timeline()->LimitItem()->trigger();
  EXPECT_EQ(answers.asked, (std::vector<QString>{QString::number(before >> 20), "-5", "99999999999999", "many"}));
  ASSERT_EQ(answers.messages.size(), 3u);
  for (const QString& message : answers.messages)
    EXPECT_TRUE(message.startsWith("The history limit is a whole number of MB from 0 to 65536")) << message.toStdString();
  EXPECT_TRUE(answers.messages[0].contains("\"-5\""));
  EXPECT_EQ(bench.document.History().limitBytes, size_t{12} << 20);
  EXPECT_EQ(SavedHistoryLimit(), size_t{12} << 20);
  SaveHistoryLimit(kDefaultHistoryBytes);  // the other tests start from the default
}

TEST_F(HistoryTimelineTest, TheLimitIsASettingAndTheTooltipTellsTheMemoryTaken) {
  for (int g = 0; g < 3; ++g) RunGeneration(window);
  const QString tip = Timeline()->Bar()->toolTip();
  EXPECT_TRUE(tip.startsWith("History of the run: 3 generations kept (1 to 3), ")) << tip.toStdString();
  EXPECT_TRUE(tip.contains(" MB of memory (at most 256.0 MB, room for ")) << tip.toStdString();
  EXPECT_EQ(Timeline()->toolTip(), tip);

  testing::Click(Timeline()->BackButton());
  AnswerNumber(0);
  Timeline()->LimitItem()->trigger();
  EXPECT_EQ(SavedHistoryLimit(), 0u);
  EXPECT_EQ(bench.document.History().limitBytes, 0u);
  EXPECT_EQ(RecordedCount(bench.document.History()), 0);
  EXPECT_EQ(store().run.generationCounter, 3) << "the present comes back";
  EXPECT_EQ(Timeline()->Bar()->toolTip(), "History of the run: no generation kept (no history is kept).");
  RunGeneration(window);
  EXPECT_FALSE(Timeline()->BackButton()->isEnabled());
  EXPECT_EQ(WorldDocument().History().limitBytes, 0u) << "the next session keeps the setting";

  AnswerNumber(64);
  Timeline()->LimitItem()->trigger();
  EXPECT_EQ(SavedHistoryLimit(), size_t{64} << 20);
  RunGeneration(window);
  EXPECT_EQ(RecordedCount(bench.document.History()), 1);
  EXPECT_TRUE(Timeline()->Bar()->toolTip().startsWith("History of the run: 1 generation kept (5 to 5), "))
      << Timeline()->Bar()->toolTip().toStdString();
  SaveHistoryLimit(kDefaultHistoryBytes);  // the other tests start from the default
}

// What the limit prompt says above its box; the prompt is cancelled.
QString LimitPromptText(HistoryTimeline* timeline) {
  QString text;
  QTimer::singleShot(0, [&text] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    text = dialog->labelText();
    dialog->reject();
  });
  timeline->LimitItem()->trigger();
  return text;
}

// The tooltip and the limit's prompt tell how many generations of the world open the limit has
// room for, as the history counts them; a large world opened from its file has room for fewer.
TEST_F(HistoryTimelineTest, TheLimitTellsHowManyGenerationsOfTheWorldOpenItHasRoomFor) {
  const QTemporaryDir directory;
  const QString large = directory.filePath("large.dpt");
  PopulationStore made = StartUpStore(8);
  ASSERT_TRUE(CreatePlainWorld(made, {200, 200}, kNoObservers));
  ASSERT_FALSE(SaveWorld(made, large.toStdString()));

  const auto room = [&] { return GenerationsWithin(bench.document.History().limitBytes, store()); };
  const auto told = [](int64_t generations) {
    return QString("at most 256.0 MB, room for %1 generations of this world or more").arg(generations);
  };
  RunGeneration(window);
  const int64_t usual = room();
  EXPECT_GT(usual, 100);
  EXPECT_TRUE(TipOf(Timeline()->Bar()).endsWith(" MB of memory (" + told(usual) + ").")) << usual;
  EXPECT_TRUE(LimitPromptText(Timeline()).startsWith("The limit now: " + told(usual) + ".\n"));

  world.files->answer = large;
  testing::Choose(world.main.get(), "mnuAbrir");
  ASSERT_EQ(store().playerCount, 200 * 200);
  HistoryTimeline* timeline = bench.simulation->Timeline();
  const int64_t fewer = room();
  EXPECT_LT(fewer, usual);
  EXPECT_EQ(TipOf(timeline->Bar()), "History of the run: no generation kept (" + told(fewer) + ").");
  RunGeneration(bench.simulation);
  EXPECT_TRUE(TipOf(timeline->Bar()).endsWith(" MB of memory (" + told(fewer) + ").")) << fewer;
  EXPECT_TRUE(LimitPromptText(timeline).startsWith("The limit now: " + told(fewer) + ".\n"));

  AnswerNumber(1);
  timeline->LimitItem()->trigger();
  EXPECT_EQ(room(), 1);
  EXPECT_TRUE(TipOf(timeline->Bar()).endsWith("(at most 1.0 MB, room for 1 generation of this world or more)."))
      << TipOf(timeline->Bar()).toStdString();
  SaveHistoryLimit(kDefaultHistoryBytes);  // the other tests start from the default
}

}  // namespace
}  // namespace zorlan::ui
