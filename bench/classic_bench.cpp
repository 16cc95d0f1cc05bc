// One generation of the classic spatial Prisoner's Dilemma at 1000 x 1000 (docs/
// classic-experiments.md): cooperators with about 10 % defectors, b = 1.9, every Moore pair and
// each cell itself, Maxi Max on "Total"; on one thread and on several. Beside it
// ../shared/bench-floor/classic-floor.cpp, the same arithmetic on plain arrays
// (tools/classic-ratio.sh runs both).
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <string>

#include "engine/neighbourhoods.h"
#include "engine/option_changes.h"
#include "engine/run_control.h"
#include "engine/startup.h"
#include "engine/worker_pool.h"
#include "games/game_analysis.h"
#include "strategies/fills.h"

namespace zorlan {
namespace {

constexpr int kUD = 2, kUC = 3;  // library entries

// The process's resident memory, from the kernel.
double ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string name;
  double kilobytes = 0;
  while (status >> name)
    if (name == "VmRSS:" && status >> kilobytes) return kilobytes * 1024;
  return 0;
}

PopulationStore ClassicWorld(int rows, int columns) {
  PopulationStore s = StartUpStore(1);
  if (!CreatePlainWorld(s, {rows, columns}, kNoObservers)) return s;
  std::minstd_rand draws(1);
  std::vector<int> entries(s.playerCount + 1, kUC);
  for (int p = 1; p <= s.playerCount; ++p)
    if (draws() % 10 == 0) entries[p] = kUD;
  FillByEntries(s, entries);
  SetEntries(s.matrix, 1.9f, 1.9f, 1, 1, 0, 0, 0, 0);
  DeriveGameAnalysis(s);
  ChooseRule(s, TransitionRule::kMaxiMax);
  ChooseSum(s, PayoffSumMode::kTotal);
  SelectType(s, 2);
  SetSameNeighbours(s, true);
  s.settings.nextIterations = 1;
  s.settings.options.allPairs = s.settings.options.selfPlay = true;
  s.settings.options.mutationsOn = false;
  s.parameters.minSurviveGeneration = s.parameters.minReproduce = s.parameters.minSurviveToday = 0;
  ToggleRun(s, RunMode::OnTimer, kNoObservers);
  return s;
}

void Classic(benchmark::State& state) {
  SetGenerationThreads(static_cast<int>(state.range(0)));
  PopulationStore s = ClassicWorld(1000, 1000);
  if (!s.run.running) {
    state.SkipWithError("no world was created");
    return;
  }
  TimerTick(s, kNoObservers);  // the memory laid out once
  for (auto _ : state) {
    TimerTick(s, kNoObservers);
    benchmark::DoNotOptimize(s.memory.scoreTable.data());
  }
  state.counters["players"] = s.playerCount;
  state.counters["bytes_per_player"] = ResidentBytes() / s.playerCount;
  SetGenerationThreads(1);
}

BENCHMARK(Classic)->Name("Classic_1000x1000/threads")->Arg(1)->Arg(4)->Arg(8)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zorlan
