#pragma once
// The run's speed: a bar beside the start button whose steps set the generation timer's delay,
// from about one generation per second at its left end to as fast as possible at its right
// end, and a label beside the time label with the generations per second measured over the
// last second.
#include <QObject>
#include <span>

#include "ui/simulation/generation_rate.h"

class QLabel;
class QSlider;
class QTimer;
class QWidget;

namespace zorlan::ui {

// The timer's delay at each step of the bar, in milliseconds, slowest first; 0 runs a
// generation whenever the window is idle.
std::span<const int> SpeedDelays();
// The step the bar starts at: the 3 ms the timer always had.
int DefaultSpeedStep();
// What a step means, for the bar's tooltip.
QString DescribeSpeed(int delayMilliseconds);

class SpeedControl : public QObject {
  Q_OBJECT

 public:
  // The bar `hsbVelocidad` and the label `lblVelocidad`, children of `parent`; the bar sets
  // `timer`'s interval.
  SpeedControl(QTimer* timer, QWidget* parent);

  QSlider* Bar() const { return bar_; }
  QLabel* RateLabel() const { return rate_; }

  // A generation ended: the label shows the generations of the last second.
  void CountGeneration();

 private:
  void ApplyStep(int step);

  QTimer* timer_;
  QSlider* bar_;
  QLabel* rate_;
  GenerationRate measured_;
};

}  // namespace zorlan::ui
