#pragma once
// The simulation window on the largest world, its run started from the start button: what the
// window benchmarks measure.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "engine/neighbourhoods.h"
#include "engine/startup.h"
#include "ui/simulation/simulation_window.h"
#include "ui/workbench.h"

namespace zorlan::ui {

// 50 rows by 40 columns (10 x 10 entrepreneurs, gaps 3 and 4), type 12 (24 neighbours),
// reserve 1, 8 iterations, from a fixed seed; the window shown and the run started with the
// start button's left button. The timer runs on unless `holdTimer`, which leaves every tick to
// the caller.
struct LargestWorld {
  explicit LargestWorld(bool holdTimer) {
    PopulationStore& s = bench.document.Store();
    s = StartUpStore(20261218);
    if (!CreateLatticeWorld(s, {10, 10, 3, 4}, kNoObservers)) return;
    window = OpenSimulationWindow(bench);
    SelectType(s, 12);
    SetReserve(s, 1);
    s.settings.nextIterations = 8;
    if (!QTest::qWaitForWindowExposed(window)) return;
    window->PressStart(Qt::LeftButton);
    if (holdTimer) window->GenerationTimer()->stop();
    QApplication::processEvents();
  }
  ~LargestWorld() { delete window; }
  LargestWorld(const LargestWorld&) = delete;
  LargestWorld& operator=(const LargestWorld&) = delete;

  bool Running() const { return window && bench.document.Store().run.running; }

  Workbench bench;
  SimulationWindow* window = nullptr;
};

}  // namespace zorlan::ui
