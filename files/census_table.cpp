/*
 * Turns a census of strategies into CSV lines in two steps. AppendCensusRows copies what the table
 * shows out of the store into plain rows, and CensusLines formats such rows without needing the
 * store. Both must be given the same name list, since a row keeps only an index into it.
 */
#include "files/census_table.h"

#include <algorithm>

#include "engine/number_text.h"
#include "files/csv_text.h"

namespace zorlan {

namespace {

std::string HexColour(const std::array<uint8_t, 3>& rgb) {
  // The first component goes to bits 16-23, the second to 8-15 and the third to 0-7: {255, 128, 0}
  // becomes 0xff8000.
  return "#" + HexDigits(uint64_t{rgb[0]} << 16 | uint64_t{rgb[1]} << 8 | rgb[2], 6);
}

int32_t NameIndex(const std::string& name, std::vector<std::string>& names) {
  // Names are compared in full and only ever appended here, so indices handed out earlier stay
  // valid.
  const auto found = std::find(names.begin(), names.end(), name);
  if (found != names.end()) return static_cast<int32_t>(found - names.begin());
  names.push_back(name);
  return static_cast<int32_t>(names.size() - 1);
}

}  // namespace

const char* const kCensusHeader =
    "generation,strategy,library_name,clients,entrepreneurs,mean_score,back_colour,bug_colour\n";

void AppendCensusRows(const PopulationStore& s, const StrategyCensus& census, int slot, std::vector<CensusRow>& rows,
                      std::vector<std::string>& names) {
  for (const StrategyGroup& g : census.groups) {
    const Genome& representative = s.genome[slot][g.representative];
    // An entry index of 0 or below means no match; the -1 becomes an empty field in CensusLines.
    const int32_t name = g.libraryEntry > 0 ? NameIndex(s.library.entries[g.libraryEntry].name, names) : -1;
    rows.push_back({g.id, name, g.clients, g.entrepreneurs, MeanScore(g), representative.functionColour,
                    representative.bugColour});
  }
}

std::string CensusLines(std::span<const CensusRow> rows, int32_t generation, const std::vector<std::string>& names) {
  std::string out;
  const std::string prefix = std::to_string(generation) + ",";
  for (const CensusRow& r : rows) {
    out.append(prefix)
        .append(StrategyIdText(r.id))
        .append(",")
        .append(r.name >= 0 ? CsvField(names[static_cast<size_t>(r.name)]) : "")
        .append(",")
        .append(std::to_string(r.clients))
        .append(",")
        .append(std::to_string(r.entrepreneurs))
        .append(",")
        .append(CsvFloat(r.meanScore))
        .append(",")
        .append(HexColour(r.backColour))
        .append(",")
        .append(HexColour(r.bugColour))
        .append("\n");
  }
  return out;
}

}  // namespace zorlan
