#pragma once
// The worlds the generation benchmarks run: a fixed seed, a lattice, a neighbourhood type, the
// reserve and the iterations, then a run started with the left button.
#include <optional>
#include <string_view>

#include "engine/run_control.h"
#include "engine/neighbourhoods.h"
#include "engine/startup.h"

namespace zorlan {

struct WorldSetup {
  LatticeShape lattice;
  int type, reserve, iterations;  // type -1: the start-up settings
  bool allPairs = false;          // "Every neighbour pair plays"
  bool selfPlay = false;          // "Players also play themselves"
};

struct NamedSetup {
  const char* name;
  WorldSetup setup;
};

// 10 x 10 entrepreneurs with gaps 3 and 4: a 50 x 40 world of 2000 players, the largest.
inline constexpr NamedSetup kBenchWorlds[] = {
    {"Largest_Moore24_8Iterations_Reserve1", {{10, 10, 3, 4}, 12, 1, 8}},
    {"Largest_Random24_8Iterations_Reserve24", {{10, 10, 3, 4}, 13, 24, 8}},
    {"StartUpWorld_Defaults", {{3, 3, 2, 2}, -1, 0, 0}},
    // Ten times the meetings of the first: every pair of the 24 neighbours, and a game against itself.
    {"Largest_EveryPair_Moore24_8Iterations_SelfPlay", {{10, 10, 3, 4}, 12, 1, 8, true, true}},
};

inline std::optional<WorldSetup> BenchWorld(std::string_view name) {
  for (const NamedSetup& w : kBenchWorlds)
    if (name == w.name) return w.setup;
  return std::nullopt;
}

// A world whose run is on (s.run.running), or one without a world when creation failed.
inline PopulationStore RunningWorld(const WorldSetup& w) {
  PopulationStore s = StartUpStore(20261218);
  if (!CreateLatticeWorld(s, w.lattice, kNoObservers)) return s;
  if (w.type >= 0) {
    SelectType(s, w.type);
    SetReserve(s, w.reserve);
    s.settings.nextIterations = static_cast<uint8_t>(w.iterations);
  }
  s.settings.options.allPairs = w.allPairs;
  s.settings.options.selfPlay = w.selfPlay;
  ToggleRun(s, RunMode::OnTimer, kNoObservers);
  return s;
}

}  // namespace zorlan
