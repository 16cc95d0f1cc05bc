// zorlan-run: Zorlan without a window, for batch work and reproducible runs.
#include <unistd.h>

#include <iostream>
#include <limits>
#include <memory>

#include "cli/batch_run.h"
#include "cli/progress_bar.h"
#include "cli/run_tables.h"
#include "engine/options_word.h"
#include "files/safe_save.h"
#include "files/world_file.h"

namespace {

constexpr int kBadInput = 2;
constexpr int kOutputFailed = 1;

bool Report(const std::optional<zorlan::FileProblem>& problem) {
  if (problem) std::cerr << "zorlan-run: " << zorlan::Describe(*problem) << '\n';
  return !problem;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zorlan;
  const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (!parsed.options) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << '\n';
    return parsed.exitCode;
  }
  const RunOptions& o = *parsed.options;
  auto s = std::make_unique<PopulationStore>();
  const WorldSetUp world = SetUpWorld(*s, o);
  if (world.message) std::cerr << "zorlan-run: " << *world.message << '\n';
  if (!world.ready) return kBadInput;
  ApplyOverrides(*s, o);
  if (o.generations > std::numeric_limits<int32_t>::max() - s->run.generationCounter) {
    std::cerr << "zorlan-run: --generations " << o.generations << " would count past generation "
              << std::numeric_limits<int32_t>::max() << " from the world's " << s->run.generationCounter << '\n';
    return kBadInput;
  }

  ProgressBar bar(o.generations, !o.quiet && ::isatty(STDERR_FILENO));
  const RunRecord record = RecordRun(*s, o.generations, [&bar](int done) { bar.Update(done); });
  bar.Finish();

  bool written = true;
  if (!o.save.empty()) {
    EncodeOptionsWord(*s);
    written &= Report(SaveWorld(*s, o.save));
  }
  if (!o.history.empty()) written &= Report(SaveFileSafely(o.history, HistoryTable(record)));
  if (!o.stats.empty()) written &= Report(SaveFileSafely(o.stats, StatsTable(record)));
  return written ? 0 : kOutputFailed;
}
