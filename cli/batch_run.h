#pragma once
// One run of the runner: a world, the settings given, generations, and what the tables need.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/run_options.h"
#include "engine/population_store.h"

namespace zorlan {

struct GenerationStats {
  int32_t generation = 0;
  uint32_t seed = 0;                                // the seed the generation started with
  int64_t meetings = 0;                             // PlayMeeting calls
  float meanScore = 0;                              // float sum of the comparison scores over p in order, / N
  std::array<std::optional<float>, 2> cooperation;  // clients, entrepreneurs: Ci per move, none without moves
  int emptyCells = 0;                               // Current SearchByte 25 at the end of the generation
  int64_t mutations = 0;                            // Mutate calls
};

struct HistorySample {
  int32_t generation = 0;
  std::array<float, 2> cooperation{};  // clients, entrepreneurs
};

struct RunRecord {
  std::vector<GenerationStats> generations;
  std::vector<HistorySample> history;  // the samples this run recorded
};

// Start-up defaults and the seed, then the world: loaded from the file, or created from the
// lattice (and filled by shares when asked).
struct WorldSetUp {
  bool ready = false;                  // false: the file was refused
  std::optional<std::string> message;  // why it was refused, or what of it was not taken
};
WorldSetUp SetUpWorld(PopulationStore& s, const RunOptions& o);
// The overrides in their fixed order, as a user sets them in the windows before a start.
void ApplyOverrides(PopulationStore& s, const RunOptions& o);
// `generations` generations of a run started on the timer, each written down as it ends and
// followed by `done(g)`.
RunRecord RecordRun(PopulationStore& s, int generations, const std::function<void(int)>& done);

}  // namespace zorlan
