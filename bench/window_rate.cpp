// Generations per second of the simulation window on the largest world with the board shown,
// its timer running at the fastest setting: the run goes on for SECONDS (default 10) and the
// generation counter is read every second. Run it on a display (a virtual one does: Xvfb),
// pinned to one core:
//   xvfb-run -a taskset -c 3 build/bench/window_rate 10
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSlider>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/largest_window.h"
#include "ui/simulation/speed_control.h"

namespace {

// Runs the event loop for `ms` milliseconds.
void RunFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  zorlan::ui::LargestWorld world(/*holdTimer=*/false);
  if (!world.Running()) {
    std::fprintf(stderr, "no running world on screen\n");
    return 1;
  }
  QSlider* speed = world.window->Speed()->Bar();
  speed->setValue(speed->maximum());  // as fast as possible
  const auto& run = world.bench.document.Store().run;
  RunFor(1000);  // warm-up
  std::vector<double> rates;
  QElapsedTimer clock;
  clock.start();
  const auto first = run.generationCounter;
  for (int s = 0; s < seconds; ++s) {
    const auto before = run.generationCounter;
    const qint64 start = clock.nsecsElapsed();
    RunFor(1000);
    rates.push_back((run.generationCounter - before) * 1e9 / (clock.nsecsElapsed() - start));
    std::printf("second %d: %.0f generations per second\n", s + 1, rates.back());
  }
  const double overall = (run.generationCounter - first) * 1e9 / clock.nsecsElapsed();
  std::sort(rates.begin(), rates.end());
  std::printf("platform %s: %.0f generations per second overall, median second %.0f\n",
              qPrintable(QApplication::platformName()), overall, rates[rates.size() / 2]);
  return 0;
}
