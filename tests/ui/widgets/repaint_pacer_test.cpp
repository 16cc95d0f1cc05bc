// A paced window: many changes within a frame are painted together and the last one always
// reaches the screen; unpaced, or flushed, every change is painted as it comes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>

#include "ui/widgets/repaint_pacer.h"

namespace zorlan::ui {
namespace {

// A window whose child shows a number: it counts its paints and remembers the number it
// painted last.
class Counter : public QWidget {
 public:
  explicit Counter(QWidget* parent) : QWidget(parent) { setFixedSize(40, 20); }
  void Show(int value) {
    value_ = value;
    update();
  }
  int paints = 0;
  int painted = -1;

 protected:
  void paintEvent(QPaintEvent*) override {
    ++paints;
    painted = value_;
  }

 private:
  int value_ = 0;
};

class RepaintPacerTest : public ::testing::Test {
 protected:
  RepaintPacerTest() {
    window.resize(100, 60);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    counter->paints = 0;
  }
  // Changes the number `times` times, the event loop turning after each change.
  void ChangeAndTurn(int times) {
    for (int i = 1; i <= times; ++i) {
      counter->Show(i);
      QApplication::processEvents();
    }
  }

  bool pacing = true;
  QWidget window;
  Counter* counter = new Counter(&window);
  RepaintPacer* pacer = new RepaintPacer(&window, [this] { return pacing; });
};

TEST_F(RepaintPacerTest, ChangesWithinAFrameArePaintedTogetherAndTheLastShows) {
  ChangeAndTurn(200);
  EXPECT_LT(counter->paints, 100);
  ASSERT_TRUE(QTest::qWaitFor([&] { return counter->painted == 200; }, 5000));
  const int paints = counter->paints;
  QTest::qWait(3 * FramePacer::kFrameMilliseconds);
  EXPECT_EQ(counter->paints, paints);  // nothing changed, nothing painted
}

TEST_F(RepaintPacerTest, UnpacedOrFlushedEveryChangeIsPainted) {
  pacing = false;
  ChangeAndTurn(50);
  EXPECT_EQ(counter->paints, 50);
  EXPECT_EQ(counter->painted, 50);

  pacing = true;
  counter->paints = 0;
  for (int i = 1; i <= 50; ++i) {
    counter->Show(i);
    pacer->Flush();
    QApplication::processEvents();
  }
  EXPECT_EQ(counter->paints, 50);
  EXPECT_EQ(counter->painted, 50);
}

}  // namespace
}  // namespace zorlan::ui
