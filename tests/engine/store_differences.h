/*
 * Names the parts in which two stores differ, so that a failed comparison of whole stores says
 * where to look.
 */
#pragma once
#include <string>

#include "engine/population_store.h"

namespace zorlan {

// The parts of two stores that differ, named, for a readable failure.
inline std::string Differences(const PopulationStore& a, const PopulationStore& b) {
  std::string out;
  const auto part = [&](const char* name, bool same) {
    // The separator goes before each name but the first, giving for example "run, settings".
    if (!same) out += std::string(out.empty() ? "" : ", ") + name;
  };
  part("size", a.worldRows == b.worldRows && a.worldColumns == b.worldColumns && a.playerCount == b.playerCount &&
                   a.nextWorldRows == b.nextWorldRows && a.nextWorldColumns == b.nextWorldColumns);
  part("genomes", a.genome == b.genome);
  part("entrepreneurs", a.entrepreneurFlag == b.entrepreneurFlag && a.entrepreneurNeighbours == b.entrepreneurNeighbours);
  part("neighbour lists", a.neighbourList == b.neighbourList);
  part("memory", a.memory == b.memory);
  part("run", a.run == b.run);
  part("settings", a.settings == b.settings);
  part("lattice", a.lattice == b.lattice && a.worldLattice == b.worldLattice);
  part("library", a.library == b.library);
  part("game", a.matrix == b.matrix && a.gameIndex == b.gameIndex && a.analysis == b.analysis && a.snapshot == b.snapshot);
  part("parameters", a.parameters == b.parameters);
  part("cooperation", a.cooperation == b.cooperation);
  part("generator", a.random == b.random);
  // Catches a difference in a member that no part above compares, such as one added to the store
  // later; without it unequal stores could give an empty result. An empty result therefore means a
  // == b.
  if (out.empty() && !(a == b)) out = "something else";
  return out;
}

}  // namespace zorlan
