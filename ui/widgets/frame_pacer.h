#pragma once
// At most once a frame: while `pacing` says so, a piece of work asked for within a frame of
// the last time it ran is put off to the end of that frame, however often it is asked for
// meanwhile; otherwise it runs when asked. A run at full speed makes hundreds of generations a
// second and a screen shows some tens of pictures, so what only the screen shows need not be
// done for each generation.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace zorlan::ui {

class FramePacer : public QObject {
 public:
  static constexpr int kFrameMilliseconds = 33;

  // `later` is called when the frame of work put off is due: it asks again, and RunNow then
  // says yes.
  FramePacer(QObject* parent, std::function<bool()> pacing, std::function<void()> later);

  // Whether the work may run now (and is then taken as run); otherwise it is put off.
  bool RunNow();
  // Work put off is asked for again now; the next request runs at once.
  void Flush();

 private:
  std::function<bool()> pacing_;
  std::function<void()> later_;
  QElapsedTimer sinceRun_;  // from the last run
  QTimer due_;              // single shot: the frame of the work put off is due
};

}  // namespace zorlan::ui
