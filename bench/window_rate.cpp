// Generations per second of the simulation window on the largest world with the board shown,
// its timer running at the fastest setting, side by side: the window alone, then with the
// windows that explain the run open over it (the interaction details, the mutations, the
// Population window, the cooperation chart and the pay-offs). Each run goes on for SECONDS
// (default 10) and the generation counter is read every second. Run it on a display (a virtual
// one does: Xvfb), pinned to one core:
//   xvfb-run -a taskset -c 3 build/bench/window_rate 10
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSlider>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/largest_window.h"
#include "ui/editors/payoffs_window.h"
#include "ui/explanation/cooperation_window.h"
#include "ui/explanation/details_window.h"
#include "ui/explanation/mutations_window.h"
#include "ui/explanation/results_grid.h"
#include "ui/population/population_window.h"
#include "ui/simulation/speed_control.h"

namespace {

using zorlan::ui::LargestWorld;

constexpr int kSelected = 45;  // a client of the largest world: the details explain its meeting

// Runs the event loop for `ms` milliseconds.
void RunFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// The explanations opened as a user opens them: a player chosen and one generation played, the
// details of its first meeting from the results grid, View > Mutations, View > Population,
// "Cooper." and "Pay offs".
bool OpenExplanations(LargestWorld& world) {
  zorlan::ui::WorldDocument& d = world.bench.document;
  d.SelectPlayer(kSelected);
  world.window->findChild<QAction*>("mnuVerMutaciones")->trigger();
  d.TimerTick();
  QTableView* results = world.window->ResultsGrid();
  const QModelIndex meeting = results->model()->index(zorlan::ui::kResultsHeaderRows, 4);
  results->scrollTo(meeting);
  QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualRect(meeting).center());
  zorlan::ui::OpenPopulationWindow(world.bench);
  zorlan::ui::OpenCooperationWindow(world.bench);
  zorlan::ui::OpenPayoffsWindow(world.bench);
  QApplication::processEvents();
  return world.bench.details && world.bench.mutations && world.bench.population && world.bench.cooperation &&
         world.bench.payoffs;
}

// The run at full speed for `seconds`: generations per second overall.
double Measure(LargestWorld& world, int seconds, const char* label) {
  QSlider* speed = world.window->Speed()->Bar();
  speed->setValue(speed->maximum());  // as fast as possible
  world.window->GenerationTimer()->start();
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
    std::printf("%s, second %d: %.0f generations per second\n", label, s + 1, rates.back());
  }
  const double overall = (run.generationCounter - first) * 1e9 / clock.nsecsElapsed();
  std::sort(rates.begin(), rates.end());
  std::printf("%s: %.0f generations per second overall, median second %.0f\n", label, overall,
              rates[rates.size() / 2]);
  return overall;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  double alone = 0, explained = 0;
  {
    LargestWorld world(/*holdTimer=*/true);
    if (!world.Running()) {
      std::fprintf(stderr, "no running world on screen\n");
      return 1;
    }
    alone = Measure(world, seconds, "the window alone");
  }
  {
    LargestWorld world(/*holdTimer=*/true);
    if (!world.Running() || !OpenExplanations(world)) {
      std::fprintf(stderr, "the explanation windows did not open\n");
      return 1;
    }
    explained = Measure(world, seconds, "with the explanations open");
  }
  std::printf("platform %s: %.0f generations per second alone, %.0f with the explanations open (%.2f times)\n",
              qPrintable(QApplication::platformName()), alone, explained, explained / alone);
  return 0;
}
