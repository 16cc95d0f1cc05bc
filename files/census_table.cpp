#include "files/census_table.h"

#include "engine/number_text.h"
#include "files/csv_text.h"

namespace zorlan {

namespace {

std::string HexColour(const std::array<uint8_t, 3>& rgb) {
  return "#" + HexDigits(uint64_t{rgb[0]} << 16 | uint64_t{rgb[1]} << 8 | rgb[2], 6);
}

}  // namespace

const char* const kCensusHeader =
    "generation,strategy,library_name,clients,entrepreneurs,mean_score,back_colour,bug_colour\n";

std::string CensusRows(const PopulationStore& s, const StrategyCensus& census, int slot, int32_t generation) {
  std::string out;
  const std::string prefix = std::to_string(generation) + ",";
  for (const StrategyGroup& g : census.groups) {
    const Genome& representative = s.genome[slot][g.representative];
    const std::string name = g.libraryEntry > 0 ? CsvField(s.library.entries[g.libraryEntry].name) : "";
    out.append(prefix)
        .append(StrategyIdText(g.id))
        .append(",")
        .append(name)
        .append(",")
        .append(std::to_string(g.clients))
        .append(",")
        .append(std::to_string(g.entrepreneurs))
        .append(",")
        .append(CsvFloat(MeanScore(g)))
        .append(",")
        .append(HexColour(representative.functionColour))
        .append(",")
        .append(HexColour(representative.bugColour))
        .append("\n");
  }
  return out;
}

}  // namespace zorlan
