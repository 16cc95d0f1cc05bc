// zorlan-run: Zorlan without a window, for batch work, sweeps and reproducible runs.
#include <unistd.h>

#include <iostream>
#include <memory>
#include <variant>

#include "cli/batch_run.h"
#include "cli/output_file.h"
#include "cli/progress_bar.h"
#include "cli/sweep_run.h"
#include "engine/worker_pool.h"

namespace {

constexpr int kBadInput = 2;
constexpr int kOutputFailed = 1;

}  // namespace

int main(int argc, char** argv) {
  using namespace zorlan;
  const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (!parsed.command) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << '\n';
    return parsed.exitCode;
  }
  const CommandLine& c = *parsed.command;
  if (!c.join.empty()) {
    if (const auto unwritable = UnwritableOutput(SweepPlan{}, c)) {
      std::cerr << "zorlan-run: " << *unwritable << '\n';
      return kBadInput;
    }
    return JoinSlices(c);
  }
  auto planned = PlanSweep(c);
  if (auto* refusal = std::get_if<std::string>(&planned)) {
    std::cerr << "zorlan-run: " << *refusal << '\n';
    return kBadInput;
  }
  const SweepPlan& plan = std::get<SweepPlan>(planned);
  if (const auto unwritable = UnwritableOutput(plan, c)) {
    std::cerr << "zorlan-run: " << *unwritable << '\n';
    return kBadInput;
  }
  for (const std::string& warning : plan.warnings) std::cerr << "zorlan-run: " << warning << '\n';
  // A slice of a sweep with fewer runs than slices may hold none: its table is only the header.
  if (plan.runs.empty()) return RunSweep(plan, c);

  SetGenerationThreads(GenerationThreadsOf(plan, c));
  // The world of the first run shows what is wrong with the file every run starts from.
  auto s = std::make_unique<PopulationStore>();
  const RunOptions& first = plan.runs.front().options;
  const WorldSetUp world = PrepareRun(*s, first);
  if (world.message) std::cerr << "zorlan-run: " << *world.message << '\n';
  if (!world.ready) return kBadInput;
  if (plan.runs.size() > 1 || !c.table.empty()) return RunSweep(plan, c);

  ProgressBar bar(first.generations, !first.quiet && ::isatty(STDERR_FILENO));
  const RunOutcome outcome = PlayRun(*s, first, false, [&bar](int done) { bar.Update(done); });
  bar.Finish();
  for (const std::string& problem : outcome.problems) std::cerr << "zorlan-run: " << problem << '\n';
  return outcome.problems.empty() ? 0 : kOutputFailed;
}
