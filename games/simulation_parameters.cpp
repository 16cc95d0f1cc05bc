/*
 * Stores the simulation parameters, tells the simulation observer about them, and formats the
 * three thresholds for display.
 */
#include "games/simulation_parameters.h"

#include "engine/number_text.h"

namespace zorlan {

void CommitParameters(PopulationStore& s, float minSurviveGeneration, float minReproduce,
                      float minSurviveToday, float mutationFrequency, int16_t coopCheckPeriod,
                      const EngineObservers& observers) {
  SimulationParameters& p = s.parameters;
  p.minSurviveGeneration = minSurviveGeneration;
  p.minReproduce = minReproduce;
  p.minSurviveToday = minSurviveToday;
  p.mutationFrequency = mutationFrequency;
  p.coopCheckPeriod = coopCheckPeriod;
  // Comes after all five assignments, so an observer that reads the store sees the complete new
  // set. With no players or no simulation observer the values are stored silently.
  if (s.playerCount != 0 && observers.simulation) observers.simulation->ParametersCommitted();
}

std::array<std::string, 3> ThresholdTexts(const SimulationParameters& p) {
  return {"survive: " + ShortestText(p.minSurviveGeneration),
          "reproduce: " + ShortestText(p.minReproduce),
          "surv. today: " + ShortestText(p.minSurviveToday)};
}

}  // namespace zorlan
