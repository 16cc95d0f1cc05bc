#pragma once
#include <array>
#include <string>

#include "engine/observers.h"
#include "engine/population_store.h"

namespace zorlan {

// The pay-offs window's OK: stores the five values; with a world, the followers are told (it
// shows the thresholds).
void CommitParameters(PopulationStore& s, float minSurviveGeneration, float minReproduce,
                      float minSurviveToday, float mutationFrequency, int16_t coopCheckPeriod,
                      const EngineObservers& observers);
// "survive: ", "reproduce: ", "surv. today: " followed by the thresholds.
std::array<std::string, 3> ThresholdTexts(const SimulationParameters& p);

}  // namespace zorlan
