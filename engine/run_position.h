#pragma once
// Where a run stands between two generations, beyond the settings and genomes a world file
// holds: what a world saved mid-run needs so that its next generation is the one the run
// would have played after a stop and a start at that point.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/population_store.h"

namespace zorlan {

struct RunPosition {
  std::optional<uint32_t> fixedSeed;                // the run's fixed seed S; none: seeded from the clock
  SeedScheme seedScheme = kNewRunSeedScheme;        // how its generations are seeded from S
  int32_t generation = 0;                           // GenerationCounter, 0 or more
  int16_t coopCheckPeriod = 10;                     // CoopCheckPeriod, as the pay-offs window left it
  bool siSen = false;                               // "Si Sen", which opening the simulation clears
  bool playOnly0or1 = false;                        // "Play only 0 or 1", which the OptionsWord does not carry
  uint8_t recordMode = 0;                           // RecordMode 0 or 1, which the results grid keeps
  std::array<std::array<float, 101>, 2> cooperationSamples{};  // CooperationHistory [group][sample 0..100]
  bool operator==(const RunPosition&) const = default;
};

RunPosition PositionOf(const PopulationStore& s);
// After the simulation has opened on a loaded world: the run goes on from `p`, a run of its
// own as far as the recorded seeds go.
void ResumeRun(PopulationStore& s, const RunPosition& p);

}  // namespace zorlan
