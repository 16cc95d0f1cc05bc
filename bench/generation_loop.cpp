// Runs generations of one benchmark world and prints their throughput: for instruction counts
// and cache simulation (valgrind --toggle-collect='zorlan::MeasuredGenerations*' counts only
// the measured generations) and for many runs side by side, one per core.
// Usage: generation_loop WORLD GENERATIONS [WARM-UP]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_worlds.h"

namespace zorlan {

// Not inlined, so that a profiler can collect exactly these generations.
[[gnu::noinline]] void MeasuredGenerations(PopulationStore& s, int generations) {
  for (int g = 0; g < generations; ++g) TimerTick(s, kNoObservers);
}

}  // namespace zorlan

int main(int argc, char** argv) {
  using namespace zorlan;
  const std::optional<WorldSetup> setup = argc >= 3 ? BenchWorld(argv[1]) : std::nullopt;
  const int generations = argc >= 3 ? std::atoi(argv[2]) : 0;
  const int warmUp = argc >= 4 ? std::atoi(argv[3]) : 3;
  if (!setup || generations < 1 || warmUp < 0) {
    std::fprintf(stderr, "usage: %s WORLD GENERATIONS [WARM-UP]; worlds:", argv[0]);
    for (const NamedSetup& w : kBenchWorlds) std::fprintf(stderr, " %s", w.name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  PopulationStore s = RunningWorld(*setup);
  if (!s.run.running) {
    std::fprintf(stderr, "no world was created\n");
    return 1;
  }
  for (int g = 0; g < warmUp; ++g) TimerTick(s, kNoObservers);
  const auto start = std::chrono::steady_clock::now();
  MeasuredGenerations(s, generations);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s: %d generations in %.3f s, %.4f ms each, %.1f generations/s\n", argv[1], generations, seconds,
              1000.0 * seconds / generations, generations / seconds);
  return 0;
}
