/*
 * Plans a sweep from keywords, plays its runs on several worker threads and joins their rows into
 * one table. Workers draw run numbers from a shared counter, and the rows are put together in the
 * plan's order, whichever run ends first.
 */
#include "python_sweep.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "cli/batch_run.h"
#include "cli/run_tables.h"
#include "cli/sweep_plan.h"
#include "generation_threads.h"

namespace zorlan {

namespace {

// A run's rows, or why its world could not be set up.
struct RunRows {
  bool ready = false;
  std::string text;
};

RunRows PlayPlannedRun(const PlannedRun& run, int threads) {
  auto s = std::make_unique<PopulationStore>();
  // The setting-up pass ends inside this call. Held any longer, it would keep a shared pass below
  // waiting for its own thread for ever.
  const WorldSetUp world = PrepareOnOwnThread(*s, run.options);
  if (!world.ready) return {false, world.message.value_or("the world cannot be set up")};
  const ThreadsPass pass(threads, s->playerCount);
  const RunOutcome outcome = PlayRun(*s, run.options, true, {});
  return {true, SweepTableRows(run.number, outcome.seed, run.swept, outcome.record)};
}

}  // namespace

std::string SweepTable(const std::vector<Keyword>& keywords) {
  const CommandLine c = ParseKeywords(keywords);
  CheckKeywords(keywords, c, {"seed", "seeds", "generations", "jobs", "threads", "pattern", "world", "resume"}, false);
  auto planned = PlanSweep(c);
  if (auto* refusal = std::get_if<std::string>(&planned)) throw SettingRefused(*refusal);
  const SweepPlan& plan = std::get<SweepPlan>(planned);

  std::vector<RunRows> rows(plan.runs.size());
  const int threads = GenerationThreadsOf(plan, c);
  std::atomic<size_t> next = 0;
  auto work = [&]() {
    // Each index is drawn once and each worker writes only that slot of rows, so the rows need no
    // lock.
    for (size_t i; (i = next++) < plan.runs.size();) rows[i] = PlayPlannedRun(plan.runs[i], threads);
  };
  std::vector<std::thread> workers;
  const size_t count = std::min<size_t>(static_cast<size_t>(std::max(c.jobs, 1)), plan.runs.size());
  // The calling thread is a worker too: 8 jobs for 3 runs give a count of 3 and start 2 threads.
  for (size_t w = 1; w < count; ++w) workers.emplace_back(work);
  work();
  for (std::thread& w : workers) w.join();

  std::string table = SweepTableHeader(plan.sweptColumns);
  for (const RunRows& run : rows) {
    // Checked after all workers have joined, so the refusal raised is that of the first failed run
    // in the plan.
    if (!run.ready) throw SettingRefused(run.text);
    table += run.text;
  }
  return table;
}

}  // namespace zorlan
