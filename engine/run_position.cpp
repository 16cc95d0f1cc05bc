#include "engine/run_position.h"

namespace zorlan {

RunPosition PositionOf(const PopulationStore& s) {
  const SimulationOptions& o = s.settings.options;
  return {s.random.fixedSeed, s.run.generationCounter, s.parameters.coopCheckPeriod, o.indexChecks[2], o.playOnly0or1,
          s.settings.recordMode, s.cooperation.history};
}

void ResumeRun(PopulationStore& s, const RunPosition& p) {
  s.random.fixedSeed = p.fixedSeed;
  s.run.generationCounter = p.generation;
  s.parameters.coopCheckPeriod = p.coopCheckPeriod;
  s.settings.options.indexChecks[2] = p.siSen;
  s.settings.options.playOnly0or1 = p.playOnly0or1;
  s.settings.recordMode = p.recordMode;
  s.cooperation.history = p.history;
  s.run.seeds = {p.generation, std::nullopt, {}};
}

}  // namespace zorlan
