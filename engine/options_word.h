#pragma once
#include "engine/population_store.h"

namespace zorlan {

// Decodes Settings::optionsWord into the option check marks, nextIterations, iterations,
// TransitionRule and PayoffSumMode; removes the fraction from the stored word. "Si Sen" is
// cleared.
void DecodeOptionsWord(PopulationStore& s);
// The transition rule the options word and the checks of the rules it has no bit for put in
// force: what DecodeOptionsWord sets.
TransitionRule RuleInForce(const Settings& st);
// Sum of the checked items' values plus nextIterations / 10, stored in Settings::optionsWord.
void EncodeOptionsWord(PopulationStore& s);

}  // namespace zorlan
