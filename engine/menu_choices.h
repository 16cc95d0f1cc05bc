#pragma once
// What choosing an item of the simulation window's menus does to the store, for every caller
// that sets them as a user would (the windows, the runner).
#include "engine/population_store.h"

namespace zorlan {

// "Transition rules" and "Total Pay offs" are radio groups: choosing the checked item changes
// nothing; any other item becomes the only one checked and its index + 1 the rule (sum).
void ChooseRule(PopulationStore& s, int index);
void ChooseSum(PopulationStore& s, int index);
// "Search always same neighbours when copying" to `checked`: its check mark is bit 5 of the
// selected NeighbourhoodCode, added or removed as the item toggles.
void SetSameNeighbours(PopulationStore& s, bool checked);

}  // namespace zorlan
