#pragma once
#include "engine/population_store.h"

namespace zorlan {

void ApplyTransitionRule(PopulationStore& s);
float GenomeDistance(const Genome& a, const Genome& b);
inline float GenomeDistance(const PopulationStore& s, int a, int b, int slot) {
  return GenomeDistance(s.genome[slot][a], s.genome[slot][b]);
}

}  // namespace zorlan
