#include "ui/widgets/window_disposal.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace zorlan::ui {

namespace {

constexpr int kRetryMilliseconds = 100;

int idleLevel = 1;

// Watches every deferred deletion of a window; while a menu or dialog runs, it is put off.
class DeletionHold : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::DeferredDelete || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || NoMenuOrDialogRuns()) return false;
    QTimer::singleShot(kRetryMilliseconds, window, [window] { window->deleteLater(); });
    return true;
  }
};

}  // namespace

bool NoMenuOrDialogRuns() {
  if (QApplication::activePopupWidget()) return false;
  const QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal->windowModality() == Qt::ApplicationModal) return false;
  // A menu hidden with its window is still in its own loop.
  return QThread::currentThread()->loopLevel() <= idleLevel;
}

void HoldWindowDeletionsWhileBusy(int idleLoopLevel) {
  static QPointer<DeletionHold> hold;
  idleLevel = idleLoopLevel;
  if (hold) return;
  hold = new DeletionHold;
  hold->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(hold);
}

void DeleteWindow(QWidget* window) {
  if (!window) return;
  if (NoMenuOrDialogRuns()) {
    delete window;
    return;
  }
  window->hide();
  window->deleteLater();
}

}  // namespace zorlan::ui
