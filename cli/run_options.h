#pragma once
// The runner's command line.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/population_store.h"
#include "engine/startup.h"

namespace zorlan {

// The options of one run.
struct RunOptions {
  std::optional<uint32_t> seed;            // fixed seed; the clock without it
  SeedScheme seedScheme = kNewRunSeedScheme;  // how the generations are seeded from it (with --resume: the file's)
  std::string world;                       // a world file to start from; else a new world
  bool resume = false;                     // go on with the run of `world` from its "[Semilla]" section
  LatticeShape lattice;                    // the new world's entrepreneur lattice
  std::optional<WorldSize> size;           // instead, a new world of this size without entrepreneurs
  bool fillPortions = false;               // fill the new world by the library's shares
  std::string pattern;                     // a grid of library entries every player then takes; empty = none
  // Overrides, as a user would set them before pressing start.
  std::optional<int> game;                      // an index into kGameCatalogue
  std::optional<std::array<float, 8>> payoffs;  // T1, R1, P1, S1, T2, R2, P2, S2
  std::optional<TransitionRule> rule;
  std::optional<float> noise;      // of the Fermi rule
  std::optional<float> selection;  // of the death–birth rule
  std::optional<PayoffSumMode> sum;
  std::array<std::optional<bool>, kOptionCount> options;  // one per row of kOptionRows
  std::optional<int> neighbourhood;  // an index into kNeighbourhoodTypes
  std::optional<int> reserve;        // 1..kSlotCount
  std::optional<int> iterations;     // within kIterationLimits
  std::optional<int> indices;        // bit 0 Ci, bit 1 Ei, bit 2 Si
  std::optional<std::array<float, 3>> thresholds;
  std::optional<float> mutationFrequency;
  std::optional<int> checkPeriod;
  int generations = 100;
  // Outputs; empty = not written; "{run}" = the run's number. --history writes the cooperation samples.
  std::string save, cooperationSamples, stats, census;
  bool quiet = false;
};

// A setting option as given: its values, which the runs of a sweep take in turn.
struct SettingValues {
  std::string column;                               // the table's column: the option's name, "-" as "_"
  std::vector<std::string> values;                  // canonical text of each value, in the order given
  std::function<void(RunOptions&, const std::string&)> apply;  // sets one of the values on a run's options
};

constexpr int kMaxRuns = 100000;  // of a sweep

struct Slice {
  int index = 1;  // I, 1..K
  int count = 1;  // K
};

// A sweep: every combination of the settings' values, for every seed.
struct CommandLine {
  RunOptions base;                             // the options of every run, before the settings
  std::vector<std::optional<uint32_t>> seeds;  // the runs' seeds, innermost; {none} = the clock
  std::vector<SettingValues> settings;         // the settings given, in the order of --help
  std::string table;                           // the tidy table of every run; empty = not written
  int jobs = 1;                                // runs at once
  int threads = 1;                             // threads one world's generations share
  std::optional<Slice> slice;                  // only this part of the runs
  bool continueSweep = false;                  // keep the runs an interrupted sweep completed
  std::vector<std::string> join;               // slices' tables to join into `table`
};

struct ParsedCommandLine {
  std::optional<CommandLine> command;  // empty when the program ends at once
  int exitCode = 0;                    // then: 0 after --help, 2 for a bad argument
  std::string message;                 // the help text, or the one-line error
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// An option of the runner as --help describes it, for the front ends that offer the same
// options (keyword arguments, manual pages, the shell's completion).
struct RunnerOptionRow {
  std::string name;         // "--seed"
  std::string valueForm;    // the value it takes, "UINT:0..4294967295", "TEXT:{on,off},..."; empty for a flag
  std::string help;
  std::string defaultText;  // what --help shows after "="
  char separator;           // a setting's, between the values a sweep runs in turn; '\0' for other options
};
// Every option, in the order of --help.
std::vector<RunnerOptionRow> RunnerOptionRows();
// What the runner does, above the options in --help.
extern const char* const kRunnerDescription;
// A setting's column in the sweep's table: "--mutation-frequency" as "mutation_frequency".
std::string ColumnOf(std::string_view option);

}  // namespace zorlan
