#pragma once
// Worlds created as the main window's "Start" creates them, from a fixed seed.
#include <cstdint>

#include "engine/run_control.h"
#include "engine/neighbourhoods.h"
#include "engine/startup.h"

namespace zorlan {

// Start-up defaults, then a world of the lattice.
inline PopulationStore CreatedWorld(uint32_t seed, LatticeShape shape = {}) {
  PopulationStore s = StartUpStore(seed);
  CreateLatticeWorld(s, shape, kNoObservers);
  return s;
}

// The neighbourhood dialog's choice and the reserve, then a start of a run.
inline void ChooseNeighbourhood(PopulationStore& s, int type, int reserve, int iterations) {
  SelectType(s, type);
  SetReserve(s, reserve);
  s.settings.nextIterations = static_cast<uint8_t>(iterations);
  FreezeRunSettings(s, kNoObservers);
}

}  // namespace zorlan
