#pragma once
// The runner's sweep table; a run's own tables are in files/run_tables.h.
#include <optional>
#include <string>
#include <vector>

#include "files/run_tables.h"

namespace zorlan {

// A sweep's table: run,seed, the swept columns (one named as a stats column with the suffix
// "_setting"), then the stats' columns (the generation's seed as generation_seed).
std::string SweepTableHeader(const std::vector<std::string>& sweptColumns);
// The rows of one run: its number, its fixed seed (empty for the clock), its swept values,
// then each generation's stats.
std::string SweepTableRows(int run, const std::optional<uint32_t>& seed, const std::vector<std::string>& swept,
                           const RunRecord& record);

}  // namespace zorlan
