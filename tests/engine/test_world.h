#pragma once
// Worlds created as the main window's "Start" creates them, from a fixed seed.
#include <cstdint>

#include "engine/generation.h"
#include "engine/neighbourhoods.h"
#include "engine/startup.h"

namespace zorlan {

// Start-up defaults, the lattice, then "Start".
inline PopulationStore CreatedWorld(uint32_t seed, LatticeShape shape = {}) {
  PopulationStore s;
  s.random.fixedSeed = seed;
  ApplyDefaults(s);
  static_cast<LatticeShape&>(s.lattice) = shape;
  const WorldSize size = BuildEntrepreneurLattice(s);
  s.nextWorldRows = static_cast<int16_t>(size.rows);
  s.nextWorldColumns = static_cast<int16_t>(size.columns);
  CreateWorld(s);
  return s;
}

// The neighbourhood dialog's choice and the reserve, then a start of a run.
inline void ChooseNeighbourhood(PopulationStore& s, int type, int reserve, int iterations) {
  SelectType(s, type);
  SetReserve(s, reserve);
  s.settings.iterationsBar = static_cast<uint8_t>(iterations);
  FreezeRunSettings(s);
}

// `generations` timer ticks of a run started with the left button, then the run stops.
inline void RunGenerations(PopulationStore& s, int generations) {
  StartButton(s, kLeftButton);
  for (int g = 0; g < generations; ++g) TimerTick(s);
  StopRun(s);
}

}  // namespace zorlan
