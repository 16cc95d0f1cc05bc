#pragma once
// The census CSV: one row per distinct strategy and census.
#include <cstdint>
#include <string>

#include "engine/strategy_census.h"

namespace zorlan {

// generation,strategy,library_name,clients,entrepreneurs,mean_score,back_colour,bug_colour
extern const char* const kCensusHeader;
// The rows of one census of `slot` taken at `generation`: the strategy's identifier, the name
// of the library entry it matches (empty for none), its holders, their mean comparison score,
// and the representative's FunctionColour and BugColour as #rrggbb.
std::string CensusRows(const PopulationStore& s, const StrategyCensus& census, int slot, int32_t generation);

}  // namespace zorlan
