// The "Cooperation History" chart: the samples of the whole run it draws, thinned for a long
// one, its average lines and labels, its two check boxes, the mark at the generation shown and
// a click that goes to a generation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "elision_guard.h"
#include "engine/number_text.h"
#include "player_views_test_support.h"
#include "typing_support.h"
#include "ui/editors/function_plot.h"
#include "ui/explanation/cooperation_window.h"
#include "ui/simulation/history_timeline.h"
#include "ui/widgets/run_charts.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::Click;

const QColor kGreen(1, 255, 1);
const QColor kRed(255, 1, 1);

class CooperationWindowTest : public ::testing::Test {
 protected:
  void Play(int period, int generations) {
    bench.document.Store().parameters.coopCheckPeriod = static_cast<int16_t>(period);
    for (int g = 0; g < generations; ++g) testing::RunGeneration(world.simulation);
  }
  void Open() {
    window = &OpenCooperationWindow(bench);
    testing::ShowActive(window);
  }
  FunctionPlot* Chart() const { return window->findChild<FunctionPlot*>("pcbGrafico"); }
  std::vector<PlotLine> LinesIn(QColor colour) const {
    std::vector<PlotLine> lines;
    for (const PlotLine& l : Chart()->Lines())
      if (l.colour == colour) lines.push_back(l);
    return lines;
  }
  // The clients' cooperation in per cent at a generation, as the run's record holds it.
  double Clients(double generation) const {
    for (const GenerationStats& g : bench.document.Record().generations)
      if (g.generation == generation) return 100.0f * g.cooperation[0].value_or(0.0f);
    ADD_FAILURE() << "no generation " << generation << " in the record";
    return -1;
  }
  QString Label(const char* name) const { return window->findChild<QLabel*>(name)->text(); }
  void ClickChartAt(double generation) {
    QTest::mouseClick(Chart(), Qt::LeftButton, {}, Chart()->ToPixel({generation, 50}).toPoint());
  }

  testing::WorldOnScreen world{7u};
  Workbench& bench = world.bench;
  CooperationWindow* window = nullptr;
};

// Every sample from the first one (not from the origin): one segment per pair of samples and
// one average line for each group, at the samples' mean.
TEST_F(CooperationWindowTest, DrawsEverySampleOfTheRunFromTheFirst) {
  Play(5, 42);
  Open();
  const std::vector<PlotLine> green = LinesIn(kGreen);
  ASSERT_EQ(green.size(), 8u);  // samples at 5, 10, ..., 40: 7 segments and the average
  double total = 0;
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(green[i].from, QPointF(5.0 * (i + 1), Clients(5 * (i + 1)))) << i;
    EXPECT_EQ(green[i].to, QPointF(5.0 * (i + 2), Clients(5 * (i + 2)))) << i;
    total += Clients(5 * (i + 1));
  }
  total += Clients(40);
  EXPECT_EQ(green[7].from.x(), 5);
  EXPECT_EQ(green[7].to.x(), 40);
  EXPECT_NEAR(green[7].from.y(), total / 8, 1e-3);
  EXPECT_EQ(Label("lblVerde"), "Average Green = " + QString::fromStdString(RoundedText(float(total / 8 / 100), 3)));
  EXPECT_EQ(LinesIn(kRed).size(), 8u);
  EXPECT_EQ(window->windowTitle(), "Cooperation History");
}

// A long run spans the chart from its first sample to its last, at evenly spaced samples.
TEST_F(CooperationWindowTest, ALongRunIsDrawnWholeAtEvenlySpacedSamples) {
  Play(1, 450);
  Open();
  std::vector<PlotLine> green = LinesIn(kGreen);
  green.pop_back();  // the average
  ASSERT_GT(green.size(), 100u);
  EXPECT_LE(green.size(), 200u);
  EXPECT_EQ(green.front().from.x(), 1);
  EXPECT_EQ(green.back().to.x(), 450);
  for (const PlotLine& l : green) EXPECT_EQ(l.to.y(), Clients(l.to.x())) << l.to.x();
}

TEST_F(CooperationWindowTest, NothingRecordedShowsZeroAverages) {
  Open();
  EXPECT_TRUE(LinesIn(kGreen).empty());
  EXPECT_EQ(Label("lblVerde"), "Average Green = 0");
  EXPECT_EQ(Label("lblRojo"), "Average Red = 0");
}

TEST_F(CooperationWindowTest, CheckBoxesHideTheSamplesAndTheAverages) {
  Play(10, 35);
  Open();
  auto* samples = window->findChild<QCheckBox*>("chkHistoria");
  auto* average = window->findChild<QCheckBox*>("chkPromedio");
  EXPECT_EQ(samples->text(), "Show History");
  EXPECT_TRUE(samples->isChecked());
  EXPECT_TRUE(average->isChecked());
  const QString label = Label("lblVerde");
  Click(samples);
  ASSERT_EQ(LinesIn(kGreen).size(), 1u);  // the average line alone
  EXPECT_EQ(LinesIn(kGreen)[0].from.x(), 10);
  Click(average);
  EXPECT_TRUE(LinesIn(kGreen).empty());
  EXPECT_TRUE(LinesIn(kRed).empty());
  EXPECT_EQ(Label("lblVerde"), label);  // the labels stay
}

// The generation shown is marked; a click goes to the generation under the pointer, one beyond
// the run's ends to its nearest end.
TEST_F(CooperationWindowTest, MarksTheGenerationShownAndAClickGoesThere) {
  Play(1, 30);
  Open();
  const auto mark = [this] {
    const std::vector<PlotLine> marks = LinesIn(kShownGenerationMark);
    return marks.size() == 1 ? marks.front().from.x() : -1.0;
  };
  EXPECT_EQ(mark(), 30);
  HistoryTimeline* timeline = world.simulation->Timeline();
  for (int i = 0; i < 5; ++i) Click(timeline->BackButton());
  EXPECT_EQ(mark(), 25);
  ClickChartAt(12);
  EXPECT_EQ(timeline->Caption()->text(), "Back at generation 12");
  EXPECT_EQ(bench.document.Store().run.generationCounter, 12);
  EXPECT_EQ(mark(), 12);
  ClickChartAt(-1);
  EXPECT_EQ(timeline->Caption()->text(), "Back at generation 1");
  ClickChartAt(31);
  EXPECT_EQ(timeline->Caption()->text(), "Now: generation 30");
  EXPECT_EQ(mark(), 30);
}

TEST(CooperationButton, OpensTheChartAfresh) {
  testing::WorldOnScreen world;
  Click(world.simulation->CooperationButton());
  ASSERT_TRUE(world.bench.cooperation);
  Click(world.bench.cooperation->findChild<QCheckBox*>("chkHistoria"));
  Click(world.simulation->CooperationButton());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(world.bench.cooperation);
  EXPECT_TRUE(world.bench.cooperation->isVisible());
  EXPECT_TRUE(world.bench.cooperation->findChild<QCheckBox*>("chkHistoria")->isChecked());
}

// The numbers of the axes lie inside the chart, for a short run and a long one.
TEST_F(CooperationWindowTest, AxisNumbersLieInsideTheChart) {
  for (int generations : {0, 20, 300}) {
    Play(1, generations);
    Open();
    const std::vector<std::string> outside = testing::TextsOutside(Chart());
    EXPECT_TRUE(outside.empty()) << generations << testing::Listed(outside);
    const std::vector<std::string> cut = testing::CutTexts(window);
    EXPECT_TRUE(cut.empty()) << generations << testing::Listed(cut);
  }
}

}  // namespace
}  // namespace zorlan::ui
