#pragma once
#include "engine/observers.h"
#include "engine/population_store.h"

namespace zorlan {

constexpr int kMaxLoggedMutations = 50;
constexpr int kMutationVariables = 25;

// Mutates p's Current genome: a complete redraw or one of the 25 variables with the colour
// steps, reading the options of s.settings. While View > "Mutations" is on and fewer than 50
// mutations are logged, it counts the mutation in s.run.loggedMutationCount (before LogBefore,
// so the log sees its new column's number) and hands it to observers.mutations if attached.
void Mutate(PopulationStore& s, int p, const EngineObservers& observers);

// The gradual change of variable v (0..24) with the variable's own draws.
void MutateVariable(Genome& genome, int v, Random& random);
// The complete redraw, in its own order of draws.
void RedrawGenome(Genome& genome, Random& random);
// One FunctionColour component moved by a step of the drift; the step changes sign when the
// move would leave 1..254.
int DriftComponent(int component, int step);

}  // namespace zorlan
