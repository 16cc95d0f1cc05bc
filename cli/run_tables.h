#pragma once
// The runner's CSV tables.
#include <string>

#include "cli/batch_run.h"

namespace zorlan {

// A float as std::to_chars writes it in general format: the shortest digits that read back.
std::string CsvFloat(float x);
// generation,coop_clients,coop_entrepreneurs: one row per recorded sample.
std::string HistoryTable(const RunRecord& record);
// generation,meetings,mean_score,coop_clients,coop_entrepreneurs,empty_cells,mutations,seed.
std::string StatsTable(const RunRecord& record);

}  // namespace zorlan
