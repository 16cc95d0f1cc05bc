/*
 * Filters the window's UpdateRequest events through a FramePacer. Returning true swallows a
 * request; the one posted when the frame is due passes through this same filter and is granted.
 */
#include "ui/widgets/repaint_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace zorlan::ui {

RepaintPacer::RepaintPacer(QWidget* window, std::function<bool()> pacing)
    : QObject(window), window_(window), frames_(this, std::move(pacing), [window] {
        QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
      }) {
  window->installEventFilter(this);
}

bool RepaintPacer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_ || event->type() != QEvent::UpdateRequest) return false;
  return !frames_.RunNow();
}

}  // namespace zorlan::ui
