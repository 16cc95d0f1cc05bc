#pragma once
// One run of the runner: a world, the settings given, generations, and what the tables need.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/run_options.h"
#include "engine/population_store.h"
#include "files/run_record.h"

namespace zorlan {

// Start-up defaults and the seed, then the world: loaded from the file, or created from the
// lattice (and filled by shares when asked).
struct WorldSetUp {
  bool ready = false;                  // false: the file was refused
  std::optional<std::string> message;  // why it was refused, or what of it was not taken
};
WorldSetUp SetUpWorld(PopulationStore& s, const RunOptions& o);
// SetUpWorld, then the check that the run's generations fit the generation counter: a world
// refused or too late in its counting gives ready false and the message.
WorldSetUp PrepareRun(PopulationStore& s, const RunOptions& o);
// Why the world cannot play `generations` more: they would count past the generation counter.
std::optional<std::string> GenerationsRefusal(const PopulationStore& s, int generations);
// Why the machine's free memory cannot hold the generation memory of the run `o` starts on
// the world of `s`; none when it can.
std::optional<std::string> RunMemoryRefusal(const PopulationStore& s, const RunOptions& o);
// The overrides in their fixed order, as a user sets them in the windows before a start.
void ApplyOverrides(PopulationStore& s, const RunOptions& o);
// `generations` generations of a run started on the timer, each written down as it ends and
// followed by `done(g)`.
RunRecord RecordRun(PopulationStore& s, int generations, CensusTaking census, const std::function<void(int)>& done);

// The generations whose census --census writes: each one its period divides.
int CensusPeriod(const PopulationStore& s, const RunOptions& o);

struct RunOutcome {
  RunRecord record;
  std::optional<uint32_t> seed;       // the run's fixed seed; none for the clock
  std::vector<std::string> problems;  // the outputs that could not be written, and why
};
// A prepared world's run: the overrides, the generations, then the run's outputs; `tabled`
// when its rows go into a sweep's table.
RunOutcome PlayRun(PopulationStore& s, const RunOptions& o, bool tabled, const std::function<void(int)>& done);

}  // namespace zorlan
