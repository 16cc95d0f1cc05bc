#include "cli/sweep_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "cli/batch_run.h"
#include "cli/output_file.h"
#include "cli/progress_bar.h"
#include "cli/run_tables.h"
#include "cli/threads_available.h"
#include "files/file_bytes.h"
#include "files/safe_save.h"

namespace zorlan {

namespace {

namespace fs = std::filesystem;

constexpr int kBadInput = 2;
constexpr int kOutputFailed = 1;
constexpr std::string_view kRunsStart = "--\n";  // after the sidecar's text in a journal
constexpr std::string_view kRunEnd = "#done ";   // "#done N" closes the rows of run N

std::string SidecarPath(const std::string& table) { return table + ".sweep"; }
std::string JournalPath(const std::string& table) { return table + ".partial"; }

std::optional<std::string> Bytes(const fs::path& path) {
  auto bytes = ReadFileBytes(path);
  if (auto* text = std::get_if<std::string>(&bytes)) return std::move(*text);
  return std::nullopt;
}

int Refuse(const std::string& message) {
  std::cerr << "zorlan-run: " << message << '\n';
  return kBadInput;
}

// The runs a journal holds whole, from `from` on, and where the last of them ends: a run
// whose "#done" line never made it to the disk is left out.
struct Completed {
  std::map<int, std::string> rows;
  size_t end = 0;
};
Completed CompletedRuns(const std::string& journal, size_t from) {
  Completed c{{}, from};
  for (size_t line = from, next; (next = journal.find('\n', line)) != std::string::npos; line = next + 1) {
    if (journal.compare(line, kRunEnd.size(), kRunEnd) != 0) continue;
    c.rows[std::atoi(journal.c_str() + line + kRunEnd.size())] = journal.substr(c.end, line - c.end);
    c.end = next + 1;
  }
  return c;
}

// Appends whole runs to a journal, one write each.
class Journal {
 public:
  explicit Journal(const std::string& path) : fd_(::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC)) {}
  ~Journal() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Open() const { return fd_ >= 0; }
  bool Add(int run, const std::string& rows) {
    const std::string block = rows + std::string(kRunEnd) + std::to_string(run) + "\n";
    for (size_t done = 0; done < block.size();) {
      const ssize_t n = ::write(fd_, block.data() + done, block.size() - done);
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

 private:
  int fd_;
};

// The runs already done for --continue, and a journal ready for the others; or the exit
// status of a refusal.
struct Start {
  std::map<int, std::string> done;
  std::optional<int> exit;
};
Start StartJournal(const std::string& table, const std::string& sidecar, bool continueSweep) {
  const std::string journal = JournalPath(table);
  const std::string header = sidecar + std::string(kRunsStart);
  if (const auto bytes = Bytes(journal)) {
    if (!continueSweep)
      return {{}, Refuse(journal + " holds the runs of an interrupted sweep: give --continue to keep them, or remove it")};
    if (bytes->compare(0, header.size(), header) != 0)
      return {{}, Refuse("--continue: " + journal + " holds the runs of another sweep")};
    Completed c = CompletedRuns(*bytes, header.size());
    std::error_code ec;
    fs::resize_file(journal, c.end, ec);  // drops a run cut off halfway
    if (ec) return {{}, Refuse(journal + ": cannot be written: " + ec.message())};
    return {std::move(c.rows), std::nullopt};
  }
  if (continueSweep && fs::exists(table) && Bytes(SidecarPath(table)) == sidecar) return {{}, 0};  // done already
  if (const auto problem = SaveFileSafely(journal, header)) {
    std::cerr << "zorlan-run: " << Describe(*problem) << '\n';
    return {{}, kOutputFailed};
  }
  return {};
}

}  // namespace

int RunSweep(const SweepPlan& plan, const CommandLine& c) {
  const bool tabled = !c.table.empty();
  // A table sent to a stream is written once, whole: no journal or sidecar goes beside it.
  const bool journaled = tabled && !IsStream(c.table);
  const std::string sidecar = SweepSidecar(plan, c.slice);
  std::map<int, std::string> done;
  if (journaled) {
    Start start = StartJournal(c.table, sidecar, c.continueSweep);
    if (start.exit) return *start.exit;
    done = std::move(start.done);
  }
  std::vector<const PlannedRun*> todo;
  for (const PlannedRun& run : plan.runs)
    if (!done.count(run.number)) todo.push_back(&run);

  // One run left: the bar counts its generations; else it counts the runs.
  const bool byGenerations = todo.size() == 1;
  const bool shown = !c.base.quiet && ::isatty(STDERR_FILENO);
  ProgressBar bar(byGenerations ? todo[0]->options.generations : static_cast<int>(todo.size()), shown, stderr,
                  byGenerations ? "generations" : "runs");
  Journal journal(journaled ? JournalPath(c.table) : "");
  std::mutex lock;
  std::atomic<size_t> next = 0;
  int finished = 0;
  bool refused = false, failed = false;
  auto work = [&]() {
    for (size_t i; (i = next++) < todo.size();) {
      const PlannedRun& run = *todo[i];
      auto s = std::make_unique<PopulationStore>();
      const WorldSetUp world = PrepareRun(*s, run.options);
      if (!world.ready) {
        const std::lock_guard<std::mutex> held(lock);
        std::cerr << "zorlan-run: " << world.message.value_or("the world cannot be set up") << '\n';
        refused = true;
        continue;
      }
      const RunOutcome outcome = PlayRun(*s, run.options, tabled, [&](int g) {
        if (!byGenerations) return;
        const std::lock_guard<std::mutex> held(lock);
        bar.Update(g);
      });
      const std::string rows = tabled ? SweepTableRows(run.number, outcome.seed, run.swept, outcome.record) : "";
      const std::lock_guard<std::mutex> held(lock);
      for (const std::string& problem : outcome.problems) std::cerr << "zorlan-run: " << problem << '\n';
      if (outcome.problems.empty() && journaled && !journal.Add(run.number, rows))
        std::cerr << "zorlan-run: " << JournalPath(c.table) << ": cannot be written\n";
      else if (outcome.problems.empty())
        done[run.number] = rows;
      failed |= !outcome.problems.empty() || !done.count(run.number);
      if (!byGenerations) bar.Update(++finished);
    }
  };
  std::vector<std::thread> workers;
  const size_t jobs = kThreadsAvailable ? static_cast<size_t>(std::max(c.jobs, 1)) : 1;
  const size_t count = std::min(jobs, todo.size());
  for (size_t w = 1; w < count; ++w) workers.emplace_back(work);
  work();
  for (std::thread& w : workers) w.join();
  bar.Finish();
  if (refused) return kBadInput;
  if (failed) return kOutputFailed;
  if (!tabled) return 0;

  std::string table = SweepTableHeader(plan.sweptColumns);
  for (const PlannedRun& run : plan.runs) table += done.at(run.number);
  std::optional<FileProblem> problem = WriteOutput(c.table, table);
  if (!problem && journaled) problem = SaveFileSafely(SidecarPath(c.table), sidecar);
  if (problem) {
    std::cerr << "zorlan-run: " << Describe(*problem) << '\n';
    return kOutputFailed;
  }
  if (!journaled) return 0;
  std::error_code ec;
  fs::remove(JournalPath(c.table), ec);
  return 0;
}

}  // namespace zorlan
