// One generation per benchmark iteration, on the timer's path, from a fixed seed.
#include <benchmark/benchmark.h>

#include "bench/bench_worlds.h"
#include "files/run_record.h"

namespace zorlan {
namespace {

// `recorded`: followed as the windows follow a run, with the census of every generation for the
// table of statistics and the census rows and shares at every cooperation check.
void Generation(benchmark::State& state, WorldSetup setup, bool recorded) {
  PopulationStore s = RunningWorld(setup);
  if (!s.run.running) {
    state.SkipWithError("no world was created");
    return;
  }
  RunRecorder recorder(s, {.strategies = true, .followCheckPeriod = true, .shares = true});
  const EngineObservers followers = recorded ? EngineObservers{&recorder, nullptr} : kNoObservers;
  for (auto _ : state) {
    TimerTick(s, followers);
    benchmark::DoNotOptimize(s.memory.scoreTable.data());
  }
  state.counters["players"] = s.playerCount;
}

const bool kRegistered = [] {
  for (const NamedSetup& w : kBenchWorlds) {
    benchmark::RegisterBenchmark((std::string("Generation/") + w.name).c_str(), Generation, w.setup, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("RecordedGeneration/") + w.name).c_str(), Generation, w.setup, true)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace zorlan
