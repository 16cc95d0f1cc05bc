#pragma once
// The question put before going on from a past generation, in every front end's words.
#include <string>

#include "engine/run_timeline.h"

namespace zorlan {

// "Going on from generation 12 drops the 3 generations played after it."
std::string GoingOnText(const GoingOn& cost);

}  // namespace zorlan
