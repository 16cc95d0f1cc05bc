#include "ui/widgets/repaint_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace zorlan::ui {

RepaintPacer::RepaintPacer(QWidget* window, std::function<bool()> pacing)
    : QObject(window), window_(window), pacing_(std::move(pacing)) {
  due_.setSingleShot(true);
  connect(&due_, &QTimer::timeout, this, &RepaintPacer::SendHeldBack);
  window->installEventFilter(this);
}

void RepaintPacer::Flush() {
  sinceRepaint_.invalidate();
  if (!due_.isActive()) return;
  due_.stop();
  SendHeldBack();
}

void RepaintPacer::SendHeldBack() {
  QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

bool RepaintPacer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_ || event->type() != QEvent::UpdateRequest) return false;
  const qint64 since = sinceRepaint_.isValid() ? sinceRepaint_.elapsed() : kFrameMilliseconds;
  if (since >= kFrameMilliseconds || !pacing_()) {
    due_.stop();
    sinceRepaint_.start();
    return false;
  }
  if (!due_.isActive()) due_.start(static_cast<int>(kFrameMilliseconds - since));
  return true;
}

}  // namespace zorlan::ui
