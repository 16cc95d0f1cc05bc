// One generation per benchmark iteration, on the timer's path, from a fixed seed.
#include <benchmark/benchmark.h>

#include "bench/bench_worlds.h"

namespace zorlan {
namespace {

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

const bool kRegistered = [] {
  for (const NamedSetup& w : kBenchWorlds)
    benchmark::RegisterBenchmark((std::string("Generation/") + w.name).c_str(), Generation, w.setup)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace zorlan
