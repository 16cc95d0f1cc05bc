#include "cli/run_tables.h"

#include <charconv>

namespace zorlan {

namespace {

std::string OptionalFloat(const std::optional<float>& x) { return x ? CsvFloat(*x) : std::string(); }

}  // namespace

std::string CsvFloat(float x) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general).ptr;
  return std::string(buffer, end);
}

std::string HistoryTable(const RunRecord& record) {
  std::string out = "generation,coop_clients,coop_entrepreneurs\n";
  for (const HistorySample& h : record.history)
    out.append(std::to_string(h.generation))
        .append(",")
        .append(CsvFloat(h.cooperation[0]))
        .append(",")
        .append(CsvFloat(h.cooperation[1]))
        .append("\n");
  return out;
}

std::string StatsTable(const RunRecord& record) {
  std::string out = "generation,meetings,mean_score,coop_clients,coop_entrepreneurs,empty_cells,mutations,seed\n";
  for (const GenerationStats& g : record.generations)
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
        .append("\n");
  return out;
}

}  // namespace zorlan
