#pragma once
#include <cstdint>
#include <optional>

#include "engine/observers.h"
#include "engine/population_store.h"

namespace zorlan {

struct WorldSize {
  int rows = 0;
  int columns = 0;
};

// Every setting to its program-start value, in order.
void ApplyDefaults(PopulationStore& s);
// A store as the program starts, its generator in fixed-seed mode with `fixedSeed` when given:
// where the runner, the tests, the benchmarks and the fuzzers begin.
PopulationStore StartUpStore(std::optional<uint32_t> fixedSeed);
// Builds the lattice from s.lattice (columns, rows, gapX, gapY) into s.lattice and returns the
// world size it implies; the caller sets the main window's rows and columns bars
// (nextWorldRows, nextWorldColumns) to it. A world that exists is not touched.
WorldSize BuildEntrepreneurLattice(PopulationStore& s);
// A lattice without entrepreneurs for a world of `size`, every flag 0 and no lattice neighbours,
// into s.lattice, the next
// world sized to it: the lattice of a loaded world, and of a world where every neighbour pair
// plays and nobody needs a role.
void BuildEmptyLattice(PopulationStore& s, WorldSize size);
// "Start": a world of the size of the bars with the lattice last built, filled with random
// genomes, the simulation opened. Returns false and changes nothing when no lattice was built
// or the bars' size differs from the lattice's.
bool CreateWorld(PopulationStore& s, const EngineObservers& observers);
// A world of the lattice `shape` as the main window makes one: the lattice built, the next
// world sized to it, "Start". False when CreateWorld refuses.
bool CreateLatticeWorld(PopulationStore& s, const LatticeShape& shape, const EngineObservers& observers);
// A world of `size` without entrepreneurs, "Start" on the empty lattice. False when the size
// is beyond the large worlds' limits.
bool CreatePlainWorld(PopulationStore& s, WorldSize size, const EngineObservers& observers);

}  // namespace zorlan
