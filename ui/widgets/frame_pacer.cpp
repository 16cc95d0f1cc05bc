/*
 * Grants work at most once a frame while pacing holds, and arms a single-shot timer for refused
 * work. A request 10 ms after a run waits the other 23 ms.
 */
#include "ui/widgets/frame_pacer.h"

namespace zorlan::ui {

FramePacer::FramePacer(QObject* parent, std::function<bool()> pacing, std::function<void()> later)
    : QObject(parent), pacing_(std::move(pacing)), later_(std::move(later)) {
  due_.setSingleShot(true);
  connect(&due_, &QTimer::timeout, this, [this] {
    // With the clock invalid, the request later_ makes is granted.
    sinceRun_.invalidate();
    later_();
  });
}

bool FramePacer::RunNow() {
  const qint64 since = sinceRun_.isValid() ? sinceRun_.elapsed() : kFrameMilliseconds;
  if (since >= kFrameMilliseconds || !pacing_()) {
    due_.stop();
    sinceRun_.start();
    return true;
  }
  if (!due_.isActive()) due_.start(static_cast<int>(kFrameMilliseconds - since));
  return false;
}

void FramePacer::Flush() {
  sinceRun_.invalidate();
  if (!due_.isActive()) return;
  due_.stop();
  later_();
}

}  // namespace zorlan::ui
