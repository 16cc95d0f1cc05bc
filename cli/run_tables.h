#pragma once
// The runner's CSV tables.
#include <string>

#include "cli/batch_run.h"
#include "files/csv_text.h"

namespace zorlan {

// generation,coop_clients,coop_entrepreneurs: one row per recorded sample.
std::string HistoryTable(const RunRecord& record);
// generation,meetings,mean_score,coop_clients,coop_entrepreneurs,empty_cells,mutations,seed,strategies.
std::string StatsTable(const RunRecord& record);
// The header of those columns, the generation's seed named `seedColumn`, without a line end.
std::string StatsColumns(const char* seedColumn);
// One generation's row of them, with its line end.
std::string StatsRow(const GenerationStats& g);
// A sweep's table: run,seed, the swept columns, then the stats' columns (the generation's seed
// as generation_seed).
std::string SweepTableHeader(const std::vector<std::string>& sweptColumns);
// The rows of one run: its number, its fixed seed (empty for the clock), its swept values,
// then each generation's stats.
std::string SweepTableRows(int run, const std::optional<uint32_t>& seed, const std::vector<std::string>& swept,
                           const RunRecord& record);

}  // namespace zorlan
