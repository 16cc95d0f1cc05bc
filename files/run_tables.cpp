/*
 * Formats a RunRecord as CSV text, without touching files or the record. StatsTable joins the
 * header of StatsColumns to a StatsRow per generation, and both pieces can also be used alone, so
 * their column order has to be changed together. CensusTable cuts the flat list of census rows
 * back into censuses by their recorded starts.
 */
#include "files/run_tables.h"

#include "files/census_table.h"

namespace zorlan {

namespace {

// No value becomes an empty field, which keeps a group without moves apart from one that
// cooperated 0.
std::string OptionalFloat(const std::optional<float>& x) { return x ? CsvFloat(*x) : std::string(); }

}  // namespace

std::string CooperationSamplesTable(const RunRecord& record) {
  std::string out = "generation,coop_clients,coop_entrepreneurs\n";
  for (const CooperationSample& h : record.samples)
    out.append(std::to_string(h.generation))
        .append(",")
        .append(CsvFloat(h.cooperation[0]))
        .append(",")
        .append(CsvFloat(h.cooperation[1]))
        .append("\n");
  return out;
}

std::string StatsColumns(const char* seedColumn) {
  return std::string("generation,meetings,mean_score,coop_clients,coop_entrepreneurs,empty_cells,mutations,") +
         seedColumn + ",strategies";
}

std::string StatsTable(const RunRecord& record) {
  std::string out = StatsColumns("seed") + "\n";
  for (const GenerationStats& g : record.generations) out += StatsRow(g);
  return out;
}

std::string StatsRow(const GenerationStats& g) {
  std::string out;
  out.append(std::to_string(g.generation))
        .append(",")
        .append(std::to_string(g.meetings))
        .append(",")
        .append(CsvFloat(g.meanScore))
        .append(",")
        .append(OptionalFloat(g.cooperation[0]))
        .append(",")
        .append(OptionalFloat(g.cooperation[1]))
        .append(",")
        .append(std::to_string(g.emptyCells))
        .append(",")
        .append(std::to_string(g.mutations))
        .append(",")
        .append(std::to_string(g.seed))
        .append(",")
        .append(std::to_string(g.strategies))
        .append("\n");
  return out;
}

std::string CensusTable(const RunRecord& record) {
  std::string out = kCensusHeader;
  const std::span<const CensusRow> rows(record.census);
  // A census ends where the next one starts, the last at the end of the rows: starts 0 and 7 in 12
  // rows give 0..6 and 7..11. The starts must therefore never decrease.
  for (size_t k = 0; k < record.censusStarts.size(); ++k) {
    const auto [generation, first] = record.censusStarts[k];
    const size_t end = k + 1 < record.censusStarts.size() ? record.censusStarts[k + 1].second : rows.size();
    out += CensusLines(rows.subspan(first, end - first), generation, record.censusNames);
  }
  return out;
}

}  // namespace zorlan
