// One generation per benchmark iteration, on the timer's path, from a fixed seed.
#include <benchmark/benchmark.h>

#include "engine/generation.h"
#include "engine/neighbourhoods.h"
#include "engine/startup.h"

namespace zorlan {
namespace {

struct WorldSetup {
  LatticeShape lattice;
  int type, reserve, iterations;  // -1: the start-up settings
};

PopulationStore RunningWorld(const WorldSetup& w) {
  PopulationStore s = StartUpStore(20261218);
  if (!CreateLatticeWorld(s, w.lattice, kNoObservers)) return s;
  if (w.type >= 0) {
    SelectType(s, w.type);
    SetReserve(s, w.reserve);
    s.settings.iterationsBar = static_cast<uint8_t>(w.iterations);
  }
  ToggleRun(s, RunMode::OnTimer, kNoObservers);
  return s;
}

void Generation(benchmark::State& state, WorldSetup setup) {
  PopulationStore s = RunningWorld(setup);
  if (!s.run.running) {
    state.SkipWithError("no world was created");
    return;
  }
  for (auto _ : state) {
    TimerTick(s, kNoObservers);
    benchmark::DoNotOptimize(s.memory.scoreTable.data());
  }
  state.counters["players"] = s.playerCount;
}

BENCHMARK_CAPTURE(Generation, Largest_Moore24_8Iterations_Reserve1, WorldSetup{{10, 10, 3, 4}, 12, 1, 8})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Generation, Largest_Random24_8Iterations_Reserve24, WorldSetup{{10, 10, 3, 4}, 13, 24, 8})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Generation, StartUpWorld_Defaults, WorldSetup{{3, 3, 2, 2}, -1, 0, 0})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorlan
