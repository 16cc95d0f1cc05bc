/*
 * Turns the bar's position into a timer interval through one delay table, and each counted
 * generation into a rate text. The two paths share no state: ApplyStep sets the interval without
 * starting or stopping the timer, and CountGeneration only feeds the label.
 */
#include "ui/simulation/speed_control.h"

#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <array>

#include "ui/widgets/named.h"
#include "ui/widgets/twips.h"

namespace zorlan::ui {

namespace {

// The index is the bar's step, so the order sets the bar's direction and the size its range.
constexpr std::array kDelays = {1000, 500, 250, 100, 50, 20, 10, 3, 0};
constexpr int kDefaultDelay = 3;

}  // namespace

std::span<const int> SpeedDelays() { return kDelays; }

// Finds 3 at index 7. The default must stay in the table, or the search yields 9, one past the
// last step.
int DefaultSpeedStep() { return static_cast<int>(std::ranges::find(kDelays, kDefaultDelay) - kDelays.begin()); }

QString DescribeSpeed(int delayMilliseconds) {
  if (delayMilliseconds == 0) return "Speed: as fast as possible";
  if (delayMilliseconds >= 1000) return "Speed: about one generation per second";
  return QString("Speed: a generation every %1 ms at most").arg(delayMilliseconds);
}

SpeedControl::SpeedControl(QTimer* timer, QWidget* parent) : QObject(parent), timer_(timer) {
  bar_ = Named<QSlider>("hsbVelocidad", Qt::Horizontal, parent);
  bar_->setRange(0, static_cast<int>(kDelays.size()) - 1);
  bar_->setPageStep(1);
  bar_->setTickPosition(QSlider::TicksBelow);
  bar_->setFixedWidth(Twips(1200));
  // A click on the bar leaves the focus on the start button, so the run goes on.
  bar_->setFocusPolicy(Qt::TabFocus);
  bar_->setAccessibleName("Speed");
  rate_ = Named<QLabel>("lblVelocidad", QString(), parent);
  rate_->setFixedSize(rate_->fontMetrics().horizontalAdvance("00000 gen/s "), rate_->sizeHint().height());
  connect(bar_, &QSlider::valueChanged, this, &SpeedControl::ApplyStep);
  bar_->setValue(DefaultSpeedStep());
  // setValue signals only a change, so a default step of 0 would otherwise leave interval and
  // tooltip unset.
  ApplyStep(bar_->value());
}

void SpeedControl::ApplyStep(int step) {
  const int delay = kDelays[step];
  timer_->setInterval(delay);
  bar_->setToolTip(DescribeSpeed(delay));
}

void SpeedControl::CountGeneration() {
  const auto now = GenerationRate::Clock::now();
  measured_.Count(now);
  rate_->setText(QString("%1 gen/s").arg(measured_.PerSecond(now)));
}

}  // namespace zorlan::ui
