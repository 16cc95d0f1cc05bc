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
  std::vector<std::string> warnings;      // runs that repeat others, one line each
  std::vector<std::string> sweptColumns;  // the settings given several values, in the order of --help
  std::vector<PlannedRun> runs;           // this slice's, in run order
  std::string description;                // names the sweep; equal for all its slices
};

// The first setting varies slowest, the seed fastest. A refusal is one line. A slice may hold
// no run, when there are more slices than runs.
std::variant<SweepPlan, std::string> PlanSweep(const CommandLine& c);
// The threads each run's generations share: one when several runs play at once (one world per
// core), else --threads.
int GenerationThreadsOf(const SweepPlan& plan, const CommandLine& c);
// The text beside a table that names its sweep: the description and, for a slice, "slice: I/K".
std::string SweepSidecar(const SweepPlan& plan, const std::optional<Slice>& slice);
// The line a sidecar ends with for each completed run: "run N: CHECKSUM".
constexpr std::string_view kRunChecksumStart = "run ";
// The part of a sidecar's text that names the sweep, before the runs' checksums.
std::string_view SweepNamedBy(std::string_view sidecar);
// The program a sidecar (or a journal's header) names: "Zorlan 1.0.0 (abc1234)"; empty if none.
std::string ProgramNamedBy(std::string_view sidecar);
// Why two sidecars name different sweeps, when it is only the program that wrote them.
std::optional<std::string> OtherBuild(std::string_view mine, std::string_view theirs);

// A 64-bit FNV-1a checksum of a run's rows, taken piece by piece, as 16 hex digits.
class RowsChecksum {
 public:
  void Add(std::string_view bytes) {
    for (unsigned char byte : bytes) hash_ = (hash_ ^ byte) * 1099511628211ull;
  }
  std::string Text() const;

 private:
  uint64_t hash_ = 14695981039346656037ull;
};
std::string ChecksumOf(std::string_view rows);

}  // namespace zorlan
