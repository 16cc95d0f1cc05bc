#pragma once
// The decision input x written out as the player views show it: each index's distance from
// what the genome values, weighted by its sensibilities, from the values as shown.
#include <optional>
#include <string>

#include "strategies/genome.h"

namespace zorlan {

// The formula of the decision input x of genome g, given the shown estimates a (Ci) and b (Ei)
// and the similarity s; none for an IndexSelection outside 0..7.
std::optional<std::string> DecisionFormula(const Genome& g, int indexSelection, float a, float b, float s);

}  // namespace zorlan
