#pragma once
// What setting one of the simulation's options does to the store, for every caller that sets
// them as a user would (the windows, the runner).
#include "engine/population_store.h"

namespace zorlan {

// The rule and the sum mode are radio groups: choosing a checked item changes nothing; any
// other item becomes the only one checked and the one in force.
void ChooseRule(PopulationStore& s, TransitionRule rule);
void ChooseSum(PopulationStore& s, PayoffSumMode mode);
// "Search always same neighbours when copying" to `checked`: bit 5 of the selected
// NeighbourhoodCode, added or removed as the option toggles.
void SetSameNeighbours(PopulationStore& s, bool checked);
// Whether the option of `row` is on in the store, and turning it on or off.
bool OptionValue(const PopulationStore& s, const OptionRow& row);
void SetOptionValue(PopulationStore& s, const OptionRow& row, bool on);
// Every option kept in `home` at its start-up value.
void StartUpOptionsIn(PopulationStore& s, OptionHome home);

}  // namespace zorlan
