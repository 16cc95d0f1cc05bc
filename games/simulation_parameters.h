#pragma once
#include <array>
#include <string>

#include "engine/population_store.h"

namespace zorlan {

void CommitParameters(PopulationStore& s, float minSurviveGeneration, float minReproduce,
                      float minSurviveToday, float mutationFrequency, int16_t coopCheckPeriod);
// "survive: ", "reproduce: ", "surv. today: " followed by the thresholds.
std::array<std::string, 3> ThresholdTexts(const SimulationParameters& p);

}  // namespace zorlan
