/*
 * Copies a run's standing between a store and a plain record; both functions cover the same eight
 * fields, so a field added to one is lost on resuming unless the other gets it too.
 */
#include "engine/run_position.h"

namespace zorlan {

RunPosition PositionOf(const PopulationStore& s) {
  RunPosition p;
  p.fixedSeed = s.random.fixedSeed;
  p.seedScheme = s.random.scheme;
  p.generation = s.run.generationCounter;
  p.coopCheckPeriod = s.parameters.coopCheckPeriod;
  p.siSen = s.settings.options.indexChecks[2];
  p.playOnly0or1 = s.settings.options.playOnly0or1;
  p.recordMode = s.settings.recordMode;
  p.cooperationSamples = s.cooperation.samples;
  return p;
}

void ResumeRun(PopulationStore& s, const RunPosition& p) {
  s.random.fixedSeed = p.fixedSeed;
  s.random.scheme = p.seedScheme;
  s.run.generationCounter = p.generation;
  s.parameters.coopCheckPeriod = p.coopCheckPeriod;
  s.settings.options.indexChecks[2] = p.siSen;
  s.settings.options.playOnly0or1 = p.playOnly0or1;
  s.settings.recordMode = p.recordMode;
  s.cooperation.samples = p.cooperationSamples;
  // With the seed list empty, the first seed appended belongs to generation p.generation + 1, and
  // LastSeed gives none before that.
  s.run.seeds = {p.generation, std::nullopt, {}};
}

}  // namespace zorlan
