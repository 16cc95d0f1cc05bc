#pragma once
// A run's CSV tables of its cooperation samples and its generations.
#include <string>

#include "files/csv_text.h"
#include "files/run_record.h"

namespace zorlan {

// generation,coop_clients,coop_entrepreneurs: one row per recorded sample.
std::string CooperationSamplesTable(const RunRecord& record);
// generation,meetings,mean_score,coop_clients,coop_entrepreneurs,empty_cells,mutations,seed,strategies.
std::string StatsTable(const RunRecord& record);
// The header of those columns, the generation's seed named `seedColumn`, without a line end.
std::string StatsColumns(const char* seedColumn);
// One generation's row of them, with its line end.
std::string StatsRow(const GenerationStats& g);
// The census rows recorded, under their header.
std::string CensusTable(const RunRecord& record);

}  // namespace zorlan
