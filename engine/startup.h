#pragma once
#include "engine/observers.h"
#include "engine/population_store.h"

namespace zorlan {

struct WorldSize {
  int rows = 0;
  int columns = 0;
};

// Every setting to its program-start value, in order.
void ApplyDefaults(PopulationStore& s);
// Builds the lattice from s.lattice (columns, rows, gapX, gapY) and returns the world size it
// implies; the caller sets WorldRows and WorldColumns to it.
WorldSize BuildEntrepreneurLattice(PopulationStore& s);
// "Start": allocates, re-seeds, fills with random genomes and opens the simulation. Returns
// false and changes nothing when no lattice exists or the world size differs from it.
bool CreateWorld(PopulationStore& s, const EngineObservers& observers = {});

}  // namespace zorlan
