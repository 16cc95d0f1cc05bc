#pragma once
#include "engine/population_store.h"

namespace zorlan {

void ResetCooperationSums(PopulationStore& s);
void FeedCooperationSums(PopulationStore& s, int p);
void RecordCooperationHistory(PopulationStore& s);
// Samples the chart draws at the current generation: 100 past 100 * P, else G / P.
int ChartSampleCount(const PopulationStore& s);

}  // namespace zorlan
