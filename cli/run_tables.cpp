#include "cli/run_tables.h"

namespace zorlan {

std::string SweepTableHeader(const std::vector<std::string>& sweptColumns) {
  std::string out = "run,seed,";
  for (const std::string& column : sweptColumns) out += column + ",";
  return out + StatsColumns("generation_seed") + "\n";
}

std::string SweepTableRows(int run, const std::optional<uint32_t>& seed, const std::vector<std::string>& swept,
                           const RunRecord& record) {
  std::string prefix = std::to_string(run) + "," + (seed ? std::to_string(*seed) : "") + ",";
  for (const std::string& value : swept) prefix += CsvField(value) + ",";
  std::string out;
  for (const GenerationStats& g : record.generations) out += prefix + StatsRow(g);
  return out;
}

}  // namespace zorlan
