// The "Cooperation History" chart: which samples it draws, its average lines and labels, and
// its two check boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "elision_guard.h"
#include "engine/startup.h"
#include "typing_support.h"
#include "ui/editors/function_plot.h"
#include "ui/explanation/cooperation_window.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::Click;

const QColor kGreen(1, 255, 1);
const QColor kRed(255, 1, 1);

class CooperationWindowTest : public ::testing::Test {
 protected:
  CooperationWindowTest() {
    ApplyDefaults(bench.document.Store());
    for (int k = 1; k <= 100; ++k) {
      bench.document.Store().cooperation.history[0][k] = 0.25f * static_cast<float>(k % 4);  // 0.25, 0.5, 0.75, 0
      bench.document.Store().cooperation.history[1][k] = 0.5f;
    }
  }
  ~CooperationWindowTest() override { delete bench.cooperation.data(); }

  void Open(int generation, int period) {
    bench.document.Store().run.generationCounter = generation;
    bench.document.Store().parameters.coopCheckPeriod = static_cast<int16_t>(period);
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
  QString Label(const char* name) const { return window->findChild<QLabel*>(name)->text(); }

  Workbench bench;
  CooperationWindow* window = nullptr;
};

struct SampleCase {
  const char* label;
  int generation, period, samples;
};

void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.label; }

class CooperationSamples : public CooperationWindowTest, public ::testing::WithParamInterface<SampleCase> {};

// Each drawn sample is one segment per group plus, for each group, one average line.
TEST_P(CooperationSamples, DrawsTheWholeSamplesUpToTheGeneration) {
  const SampleCase& c = GetParam();
  Open(c.generation, c.period);
  const size_t lines = c.samples == 0 ? 0 : c.samples + 1;
  EXPECT_EQ(LinesIn(kGreen).size(), lines);
  EXPECT_EQ(LinesIn(kRed).size(), lines);
}

INSTANTIATE_TEST_SUITE_P(Generations, CooperationSamples,
                         ::testing::Values(SampleCase{"ThirtyFive", 35, 10, 3}, SampleCase{"None", 9, 10, 0},
                                           SampleCase{"PastTheLastSample", 1500, 10, 100},
                                           SampleCase{"PeriodOne", 7, 1, 7}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(CooperationWindowTest, CurvesStartAtZeroAndAveragesAreShownRounded) {
  Open(35, 10);
  const std::vector<PlotLine> green = LinesIn(kGreen);
  ASSERT_EQ(green.size(), 4u);
  EXPECT_EQ(green[0].from, QPointF(0, 0));
  EXPECT_EQ(green[0].to, QPointF(10, 25));
  EXPECT_EQ(green[2].to, QPointF(30, 75));
  // Average of 25, 50, 75 from x = 0 to 3P.
  EXPECT_EQ(green[3].from, QPointF(0, 50));
  EXPECT_EQ(green[3].to, QPointF(30, 50));
  EXPECT_EQ(Label("lblVerde"), "Average Green = 0.5");
  EXPECT_EQ(Label("lblRojo"), "Average Red = 0.5");
  EXPECT_EQ(window->windowTitle(), "Cooperation History");
}

TEST_F(CooperationWindowTest, AveragesRoundToThreeDecimals) {
  bench.document.Store().cooperation.history[0][1] = 0.1f;
  bench.document.Store().cooperation.history[0][2] = 0.2f;
  bench.document.Store().cooperation.history[0][3] = 0.2f;
  Open(30, 10);
  EXPECT_EQ(Label("lblVerde"), "Average Green = 0.167");
}

TEST_F(CooperationWindowTest, NothingRecordedShowsZeroAverages) {
  Open(0, 10);
  EXPECT_EQ(Label("lblVerde"), "Average Green = 0");
  EXPECT_EQ(Label("lblRojo"), "Average Red = 0");
}

TEST_F(CooperationWindowTest, CheckBoxesHideTheHistoryAndTheAverages) {
  Open(35, 10);
  auto* history = window->findChild<QCheckBox*>("chkHistoria");
  auto* average = window->findChild<QCheckBox*>("chkPromedio");
  EXPECT_EQ(history->text(), "Show History");
  EXPECT_TRUE(history->isChecked());
  EXPECT_TRUE(average->isChecked());
  Click(history);
  ASSERT_EQ(LinesIn(kGreen).size(), 1u);  // the average line alone
  EXPECT_EQ(LinesIn(kGreen)[0].from.y(), 50);
  Click(average);
  EXPECT_TRUE(LinesIn(kGreen).empty());
  EXPECT_TRUE(LinesIn(kRed).empty());
  EXPECT_EQ(Label("lblVerde"), "Average Green = 0.5");  // the labels stay
}

TEST_F(CooperationWindowTest, AxesRunInUnitsOfThePeriod) {
  Open(35, 10);
  const std::vector<PlotText>& texts = Chart()->Texts();
  const auto has = [&](const QString& text, QPointF at) {
    return std::any_of(texts.begin(), texts.end(), [&](const PlotText& t) { return t.text == text && t.topLeft == at; });
  };
  EXPECT_TRUE(has("0", {-10, -8}));
  EXPECT_TRUE(has("500", {490, -8}));
  EXPECT_TRUE(has("1000", {990, -8}));
  EXPECT_TRUE(has("0.5", {-35, 52}));
  EXPECT_TRUE(has("1", {-20, 103}));
  const auto vertical = [&](double x) {
    for (const PlotLine& l : Chart()->Lines())
      if (l.from.x() == x && l.to == QPointF(x, 100)) return l.from.y();
    return 999.0;
  };
  EXPECT_EQ(vertical(100), -7);  // a multiple of 10P
  EXPECT_EQ(vertical(20), -5);   // of 2P
  EXPECT_EQ(vertical(30), 0);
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

// The numbers of the time axis run up to 100 periods: "1000" at the right end for a period of
// 10, "10000" for the longest period.
TEST_F(CooperationWindowTest, AxisNumbersLieInsideTheChart) {
  for (int period : {10, 100}) {
    Open(35, period);
    const std::vector<std::string> outside = testing::TextsOutside(Chart());
    EXPECT_TRUE(outside.empty()) << period << testing::Listed(outside);
    const std::vector<std::string> cut = testing::CutTexts(window);
    EXPECT_TRUE(cut.empty()) << period << testing::Listed(cut);
  }
}

}  // namespace
}  // namespace zorlan::ui
