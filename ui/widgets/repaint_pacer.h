#pragma once
// Paces a window's repaints: while `pacing` says so, the window is repainted at most once a
// frame (about 60 times a second) however often its controls change, the changes of the
// meantime shown together at the frame. A run at full speed makes hundreds of generations a
// second and a screen shows 60 pictures; painting each generation cost more than the
// generation. Otherwise every repaint goes through as it comes.
//
// Qt asks a window to repaint by an UpdateRequest event, and asks no second time while one is
// outstanding; a request that comes before the frame is due is held back and sent again when
// it is.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

namespace zorlan::ui {

class RepaintPacer : public QObject {
 public:
  // Filters the events of `window`, which owns the pacer.
  RepaintPacer(QWidget* window, std::function<bool()> pacing);

  static constexpr int kFrameMilliseconds = 16;

  // A repaint held back goes out now, at the next turn of the event loop.
  void Flush();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SendHeldBack();

  QWidget* window_;
  std::function<bool()> pacing_;
  QElapsedTimer sinceRepaint_;  // from the last repaint let through
  QTimer due_;                  // single shot: the frame of a request held back is due
};

}  // namespace zorlan::ui
