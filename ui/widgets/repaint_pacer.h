#pragma once
// Paces a window's repaints: while `pacing` says so, the window is repainted at most once a
// frame however often its controls change, the changes of the meantime shown together at the
// frame; otherwise every repaint goes through as it comes. Painting each generation of a run
// at full speed cost more than the generation.
//
// Qt asks a window to repaint by an UpdateRequest event, and asks no second time while one is
// outstanding; a request that comes before the frame is due is held back and sent again when
// it is.
#include <functional>

#include "ui/widgets/frame_pacer.h"

class QWidget;

namespace zorlan::ui {

class RepaintPacer : public QObject {
 public:
  // Filters the events of `window`, which owns the pacer.
  RepaintPacer(QWidget* window, std::function<bool()> pacing);

  // A repaint held back goes out now, at the next turn of the event loop.
  void Flush() { frames_.Flush(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  FramePacer frames_;
};

}  // namespace zorlan::ui
