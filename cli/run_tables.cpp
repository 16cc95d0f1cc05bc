#include "cli/run_tables.h"

namespace zorlan {

namespace {

// A swept setting named as a stats column ("mutations", on or off, beside the generation's count
// of mutations) takes a suffix, so that every column of the table has a name of its own.
std::string SweptColumnName(const std::string& column, const std::string& fixedColumns) {
  const bool taken = ("," + fixedColumns + ",").find("," + column + ",") != std::string::npos;
  return taken ? column + "_setting" : column;
}

}  // namespace

std::string SweepTableHeader(const std::vector<std::string>& sweptColumns) {
  const std::string stats = StatsColumns("generation_seed");
  std::string out = "run,seed,";
  for (const std::string& column : sweptColumns) out += SweptColumnName(column, "run,seed," + stats) + ",";
  return out + stats + "\n";
}

std::string SweepTableRows(int run, const std::optional<uint32_t>& seed, const std::vector<std::string>& swept,
                           const RunRecord& record) {
  // Run 7 on seed 5 starts its rows with "7,5,", and on the clock with "7,,", so the columns keep
  // their places. The number must stay first, as the join of slices reads it from there.
  std::string prefix = std::to_string(run) + "," + (seed ? std::to_string(*seed) : "") + ",";
  // A lattice or pay-off value holds commas itself, hence CsvField.
  for (const std::string& value : swept) prefix += CsvField(value) + ",";
  std::string out;
  for (const GenerationStats& g : record.generations) out += prefix + StatsRow(g);
  return out;
}

}  // namespace zorlan
