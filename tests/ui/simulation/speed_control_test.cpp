// The run's speed: the bar's steps set the timer, a slower step gives fewer generations, and the
// label beside the time label counts the generations of the last second.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "ui/simulation/generation_rate.h"
#include "ui/simulation/simulation_window.h"
#include "ui/simulation/speed_control.h"
#include "ui_test_support.h"

namespace zorlan::ui {
namespace {

using testing::Click;
using namespace std::chrono_literals;

TEST(GenerationRateTest, CountsTheGenerationsOfTheLastSecond) {
  GenerationRate rate;
  const auto start = GenerationRate::Clock::time_point{} + 10s;
  EXPECT_EQ(rate.PerSecond(start), 0);
  for (int i = 0; i < 10; ++i) rate.Count(start + i * 100ms);  // the last at 0.9 s
  struct Case {
    std::chrono::milliseconds at;
    int expected;
  };
  for (const Case& c : {Case{900ms, 10}, Case{999ms, 10}, Case{1000ms, 9}, Case{1450ms, 5}, Case{1900ms, 0}})
    EXPECT_EQ(rate.PerSecond(start + c.at), c.expected) << c.at.count() << " ms";
  rate.Count(start + 5s);
  EXPECT_EQ(rate.PerSecond(start + 5s), 1);
  rate.Clear();
  EXPECT_EQ(rate.PerSecond(start + 5s), 0);
}

class SpeedControlTest : public ::testing::Test {
 protected:
  QSlider* Bar() { return window->findChild<QSlider*>("hsbVelocidad"); }
  QLabel* RateLabel() { return window->findChild<QLabel*>("lblVelocidad"); }
  int Counter() const { return bench.document.Store().run.generationCounter; }

  // The generations a run makes in `ms` at the bar's current step; the run started and
  // stopped with the start button.
  int GenerationsIn(int ms) {
    const int before = Counter();
    Click(window->StartButton(), Qt::LeftButton);
    QTest::qWait(ms);
    Click(window->StartButton(), Qt::LeftButton);
    return Counter() - before;
  }

  testing::WorldOnScreen world;
  Workbench& bench = world.bench;
  SimulationWindow* window = world.simulation;
};

TEST_F(SpeedControlTest, StepsRunFromOneASecondToAsFastAsPossibleWithTheOldDelayFirst) {
  QSlider* bar = Bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(window->GenerationTimer()->interval(), 3);
  EXPECT_EQ(bar->toolTip(), "Speed: a generation every 3 ms at most");
  const struct {
    Qt::Key key;
    int delay;
    const char* tip;
  } cases[] = {{Qt::Key_End, 0, "Speed: as fast as possible"},
               {Qt::Key_Home, 1000, "Speed: about one generation per second"},
               {Qt::Key_Right, 500, "Speed: a generation every 500 ms at most"}};
  for (const auto& c : cases) {
    QTest::keyClick(bar, c.key);
    EXPECT_EQ(window->GenerationTimer()->interval(), c.delay) << c.tip;
    EXPECT_EQ(bar->toolTip(), c.tip);
  }
}

// Generations counted by the generation counter over the same stretch of the event loop: the
// slow step makes fewer, and a click on the bar leaves the run going.
TEST_F(SpeedControlTest, ASlowStepGivesFewerGenerationsThanAFastOne) {
  QSlider* bar = Bar();
  QTest::keyClick(bar, Qt::Key_End);
  const int fast = GenerationsIn(400);
  const QRegularExpressionMatch shown = QRegularExpression("^(\\d+) gen/s$").match(RateLabel()->text());
  ASSERT_TRUE(shown.hasMatch()) << RateLabel()->text().toStdString();
  EXPECT_GT(shown.captured(1).toInt(), 0);
  EXPECT_LE(shown.captured(1).toInt(), fast);

  bar->setValue(2);  // 250 ms
  const int slow = GenerationsIn(400);
  EXPECT_LT(slow, fast);
  EXPECT_LE(slow, 2);

  Click(window->StartButton(), Qt::LeftButton);
  Click(bar);
  EXPECT_TRUE(bench.document.Store().run.running);
  EXPECT_TRUE(window->StartButton()->hasFocus());
}

}  // namespace
}  // namespace zorlan::ui
