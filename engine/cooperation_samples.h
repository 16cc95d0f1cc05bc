#pragma once
#include <array>

#include "engine/population_store.h"

namespace zorlan {

void ResetCooperationSums(PopulationStore& s);
void FeedCooperationSums(PopulationStore& s, int p);
// FeedCooperationSums for players 1..N in order, what each adds read on every thread.
void FeedEveryCooperationSum(PopulationStore& s);
void RecordCooperationSamples(PopulationStore& s);
// The cooperation of each group over the generation just played, from the sums: what the
// store keeps as the sample of a check generation, also past the last sample it holds.
std::array<float, 2> GenerationCooperation(const PopulationStore& s);
// Samples the chart draws at the current generation: 100 past 100 * P, else G / P.
int ChartSampleCount(const PopulationStore& s);

}  // namespace zorlan
