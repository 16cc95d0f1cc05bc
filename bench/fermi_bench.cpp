// One Monte Carlo step of the Fermi rule with players updating one at a time in random order
// (docs/classic-experiments.md): a 200 x 200 torus of cooperators and defectors, half each at
// random, R = 1, T = b = 1.02, S = P = 0, noise 0.1, von Neumann neighbours, every pair once, one
// iteration. Beside it ../shared/bench-floor/fermi-floor.cpp, the same step on plain arrays
// (tools/fermi-ratio.sh runs both).
#include <benchmark/benchmark.h>

#include <random>

#include "engine/neighbourhoods.h"
#include "engine/option_changes.h"
#include "engine/run_control.h"
#include "engine/startup.h"
#include "games/game_analysis.h"
#include "strategies/fills.h"

namespace zorlan {
namespace {

constexpr int kUD = 2, kUC = 3;  // library entries
constexpr int kVonNeumann = 0;

PopulationStore FermiWorld(int side) {
  PopulationStore s = StartUpStore(1);
  if (!CreatePlainWorld(s, {side, side}, kNoObservers)) return s;
  std::mt19937 halves(1);
  std::vector<int> entries(s.playerCount + 1, kUC);
  for (int p = 1; p <= s.playerCount; ++p) entries[p] = halves() & 1 ? kUC : kUD;
  FillByEntries(s, entries);
  SetEntries(s.matrix, 1.02f, 1.02f, 1, 1, 0, 0, 0, 0);
  DeriveGameAnalysis(s);
  ChooseRule(s, TransitionRule::kFermi);
  ChooseSum(s, PayoffSumMode::kTotal);
  s.parameters.noise = 0.1f;
  SelectType(s, kVonNeumann);
  SetSameNeighbours(s, true);
  s.settings.nextIterations = 1;
  s.settings.options.allPairs = true;
  s.settings.options.selfPlay = s.settings.options.mutationsOn = false;
  s.settings.options.sequentialUpdating = true;
  s.parameters.minSurviveGeneration = s.parameters.minReproduce = s.parameters.minSurviveToday = 0;
  ToggleRun(s, RunMode::OnTimer, kNoObservers);
  return s;
}

void FermiSequential(benchmark::State& state) {
  PopulationStore s = FermiWorld(static_cast<int>(state.range(0)));
  if (!s.run.running) {
    state.SkipWithError("no world was created");
    return;
  }
  TimerTick(s, kNoObservers);  // the memory laid out once
  for (auto _ : state) {
    TimerTick(s, kNoObservers);
    benchmark::DoNotOptimize(s.genome[Current].data());
  }
  state.counters["players"] = s.playerCount;
}

BENCHMARK(FermiSequential)->Name("FermiSequential")->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zorlan
