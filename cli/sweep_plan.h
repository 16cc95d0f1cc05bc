#pragma once
// A sweep's runs: every combination of the settings' values, for every seed.
#include <string>
#include <variant>
#include <vector>

#include "cli/run_options.h"

namespace zorlan {

struct PlannedRun {
  int number = 0;                  // 1.. in the run order of the whole sweep
  RunOptions options;              // every setting applied, "{run}" in the outputs replaced by the number
  std::vector<std::string> swept;  // its value of each swept column
};

struct SweepPlan {
  int totalRuns = 0;                      // of the whole sweep
  std::vector<std::string> sweptColumns;  // the settings given several values, in the order of --help
  std::vector<PlannedRun> runs;           // this slice's, in run order
  std::string description;                // names the sweep; equal for all its slices
};

// The first setting varies slowest, the seed fastest. A refusal is one line.
std::variant<SweepPlan, std::string> PlanSweep(const CommandLine& c);
// The text beside a table that names its sweep: the description and, for a slice, "slice: I/K".
std::string SweepSidecar(const SweepPlan& plan, const std::optional<Slice>& slice);

}  // namespace zorlan
