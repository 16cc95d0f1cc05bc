#pragma once
// The census CSV: one row per distinct strategy and census.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/strategy_census.h"

namespace zorlan {

// generation,strategy,library_name,clients,entrepreneurs,mean_score,back_colour,bug_colour
extern const char* const kCensusHeader;

// What the table writes of one strategy of a census, kept as numbers until it is written.
struct CensusRow {
  uint64_t id = 0;
  int32_t name = -1;  // the library entry's name among the census's names; -1 for none
  int32_t clients = 0;
  int32_t entrepreneurs = 0;
  float meanScore = 0;
  std::array<uint8_t, 3> backColour{};  // the representative's FunctionColour
  std::array<uint8_t, 3> bugColour{};   // and BugColour
};

// The rows of one census of `slot`: the strategy's identifier, the library entry it matches,
// its holders, their mean comparison score and the representative's colours. An entry's name
// is looked up in `names`, and added there the first time.
void AppendCensusRows(const PopulationStore& s, const StrategyCensus& census, int slot, std::vector<CensusRow>& rows,
                      std::vector<std::string>& names);
// Rows of the census taken at `generation` as the table's lines: the identifier as text, the
// entry's name quoted as CSV needs, the score's shortest digits, the colours as #rrggbb.
std::string CensusLines(std::span<const CensusRow> rows, int32_t generation, const std::vector<std::string>& names);

}  // namespace zorlan
