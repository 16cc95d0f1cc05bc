#include "cli/sweep_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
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
constexpr std::string_view kRunEnd = "#done ";   // "#done N CHECKSUM" closes the rows of run N
constexpr size_t kCopyChunk = 1 << 20;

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

int Unwritable(const std::string& path, const std::string& why) {
  std::cerr << "zorlan-run: " << path << ": cannot be written: " << why << '\n';
  return kOutputFailed;
}

// Where a completed run's rows lie in the journal.
struct Block {
  uint64_t offset = 0, length = 0;
  std::string checksum;
};

// The file every completed run's rows are appended to, one write each, and read back from in
// run order for the table: the table never has to be held whole.
class Journal {
 public:
  Journal() = default;
  Journal(int fd, uint64_t size) : fd_(fd), size_(size) {}
  Journal(const Journal&) = delete;
  Journal(Journal&& other) noexcept { *this = std::move(other); }
  Journal& operator=(Journal&& other) noexcept {
    std::swap(fd_, other.fd_);
    std::swap(size_, other.size_);
    return *this;
  }
  ~Journal() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Where the rows went, or nothing (errno says why).
  std::optional<Block> Add(int run, const std::string& rows, const std::string& checksum) {
    const std::string block = rows + std::string(kRunEnd) + std::to_string(run) + " " + checksum + "\n";
    for (size_t done = 0; done < block.size();) {
      const ssize_t n = ::write(fd_, block.data() + done, block.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n == 0) errno = ENOSPC;
        return std::nullopt;
      }
      done += static_cast<size_t>(n);
    }
    const Block where{size_, rows.size(), checksum};
    size_ += block.size();
    return where;
  }
  bool CopyRows(const Block& b, const ByteSink& sink) const {
    std::string chunk;
    for (uint64_t done = 0; done < b.length;) {
      chunk.resize(static_cast<size_t>(std::min<uint64_t>(kCopyChunk, b.length - done)));
      const ssize_t n = ::pread(fd_, chunk.data(), chunk.size(), static_cast<off_t>(b.offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n == 0) errno = EIO;
        return false;
      }
      chunk.resize(static_cast<size_t>(n));
      if (!sink(chunk)) return false;
      done += static_cast<uint64_t>(n);
    }
    return true;
  }

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};

// A journal without a name, for a table sent to a stream: nothing to continue from.
std::optional<Journal> UnnamedJournal() {
  const std::string folder = fs::temp_directory_path().string();
#ifdef O_TMPFILE
  if (const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600); fd >= 0) return std::optional<Journal>(std::in_place, fd, 0);
#endif
  std::string name = folder + "/zorlan-sweep-XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  ::unlink(name.c_str());
  return std::optional<Journal>(std::in_place, fd, 0);
}

// The runs a journal holds whole after its header, and where the last of them ends: a run
// whose "#done" line never made it to the disk is left out. Read line by line, so that a
// long sweep's journal is never held whole. Empty with `refusal` set when a run's rows do not
// match the checksum written with them.
struct Completed {
  std::map<int, Block> runs;
  uint64_t end = 0;
  std::optional<std::string> refusal;
};
Completed CompletedRuns(std::istream& in, uint64_t from) {
  Completed c{{}, from, std::nullopt};
  RowsChecksum checksum;
  uint64_t at = from;
  for (std::string line; std::getline(in, line) && !in.eof();) {
    const uint64_t next = at + line.size() + 1;
    if (line.compare(0, kRunEnd.size(), kRunEnd) == 0) {
      const int run = std::atoi(line.c_str() + kRunEnd.size());
      const size_t blank = line.find(' ', kRunEnd.size());
      const std::string written = blank == std::string::npos ? "" : line.substr(blank + 1);
      if (written != checksum.Text()) {
        c.refusal = "the rows of run " + std::to_string(run) + " do not match their checksum";
        return c;
      }
      c.runs[run] = {c.end, at - c.end, written};
      c.end = next;
      checksum = {};
    } else {
      checksum.Add(line);
      checksum.Add("\n");
    }
    at = next;
  }
  return c;
}

// The runs already done for --continue, and a journal ready for the others; or the exit
// status of a refusal, or 0 when the table is complete already.
struct Start {
  std::map<int, Block> done;
  Journal journal;
  // When set, RunSweep returns it at once; it is 0 when the table was already complete.
  std::optional<int> exit;
};
Start StartJournal(const std::string& table, const std::string& sidecar, bool continueSweep) {
  const std::string journal = JournalPath(table);
  const std::string header = sidecar + std::string(kRunsStart);
  Start start;
  std::ifstream in(journal, std::ios::binary);
  if (in) {
    if (!continueSweep) {
      start.exit = Refuse(journal + " holds the runs of an interrupted sweep: give --continue to keep them, or remove it");
      return start;
    }
    std::string head(header.size(), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    if (head != header) {
      const auto other = OtherBuild(header, head.substr(0, static_cast<size_t>(in.gcount())));
      start.exit = Refuse("--continue: " + journal + (other ? " " + *other : " holds the runs of another sweep"));
      return start;
    }
    Completed c = CompletedRuns(in, header.size());
    if (c.refusal) {
      start.exit = Refuse("--continue: " + journal + ": " + *c.refusal);
      return start;
    }
    std::error_code ec;
    fs::resize_file(journal, c.end, ec);  // drops a run cut off halfway
    const int fd = ec ? -1 : ::open(journal.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
    if (fd < 0) {
      start.exit = Unwritable(journal, ec ? ec.message() : std::strerror(errno));
      return start;
    }
    start.done = std::move(c.runs);
    start.journal = Journal(fd, c.end);
    return start;
  }
  if (continueSweep && fs::exists(table)) {
    const auto named = Bytes(SidecarPath(table));
    if (named && SweepNamedBy(*named) == sidecar) {
      start.exit = 0;  // done already
      return start;
    }
    const auto other = named ? OtherBuild(sidecar, *named) : std::nullopt;
    start.exit = Refuse("--continue: " + table + (other ? " " + *other : " holds the table of another sweep"));
    return start;
  }
  if (const auto problem = SaveFileSafely(journal, header)) {
    std::cerr << "zorlan-run: " << Describe(*problem) << '\n';
    start.exit = kOutputFailed;
    return start;
  }
  const int fd = ::open(journal.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
  if (fd < 0) {
    start.exit = Unwritable(journal, std::strerror(errno));
    return start;
  }
  start.journal = Journal(fd, header.size());
  return start;
}

// The sidecar of the finished table: the sweep's name, then each run's checksum.
std::string FinishedSidecar(const std::string& sidecar, const SweepPlan& plan, const std::map<int, Block>& done) {
  std::string text = sidecar;
  for (const PlannedRun& run : plan.runs)
    text += std::string(kRunChecksumStart) + std::to_string(run.number) + ": " + done.at(run.number).checksum + "\n";
  return text;
}

}  // namespace

int RunSweep(const SweepPlan& plan, const CommandLine& c) {
  const bool tabled = !c.table.empty();
  // A table sent to a stream is written once, whole: its journal has no name, and no sidecar
  // goes beside it.
  const bool stream = tabled && IsStream(c.table);
  const std::string sidecar = SweepSidecar(plan, c.slice);
  const std::string journalName = stream ? "the sweep's journal in " + fs::temp_directory_path().string()
                                         : JournalPath(c.table);
  std::map<int, Block> done;
  Journal journal;
  if (tabled && !stream) {
    Start start = StartJournal(c.table, sidecar, c.continueSweep);
    if (start.exit) return *start.exit;
    done = std::move(start.done);
    journal = std::move(start.journal);
  } else if (tabled) {
    auto unnamed = UnnamedJournal();
    if (!unnamed) return Unwritable(journalName, std::strerror(errno));
    journal = std::move(*unnamed);
  }
  std::vector<const PlannedRun*> todo;
  for (const PlannedRun& run : plan.runs)
    if (!done.count(run.number)) todo.push_back(&run);

  // One run left: the bar counts its generations; else it counts the runs.
  const bool byGenerations = todo.size() == 1;
  const bool shown = !c.base.quiet && ::isatty(STDERR_FILENO);
  ProgressBar bar(byGenerations ? todo[0]->options.generations : static_cast<int>(todo.size()), shown, stderr,
                  byGenerations ? "generations" : "runs");
  std::mutex lock;
  std::atomic<size_t> next = 0;
  // A failure to write stops the sweep: the runs after it would fail the same way.
  std::atomic<bool> stop = false;
  int finished = 0;
  bool refused = false, failed = false, journalFailed = false;
  auto work = [&]() {
    for (size_t i; !stop && (i = next++) < todo.size();) {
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
      bool kept = outcome.problems.empty();
      if (kept && tabled) {
        const auto block = journal.Add(run.number, rows, ChecksumOf(rows));
        if (block)
          done[run.number] = *block;
        else if (!std::exchange(journalFailed, true))
          std::cerr << "zorlan-run: " << journalName << ": cannot be written: " << std::strerror(errno)
                    << "; the sweep stops, and --continue goes on from the runs kept\n";
        kept = block.has_value();
      }
      if (!kept) stop = failed = true;
      if (!byGenerations) bar.Update(++finished);
    }
  };
  std::vector<std::thread> workers;
  const size_t count = std::min<size_t>(static_cast<size_t>(std::max(c.jobs, 1)), todo.size());
  for (size_t w = 1; w < count; ++w) workers.emplace_back(work);
  work();
  for (std::thread& w : workers) w.join();
  bar.Finish();
  if (refused) return kBadInput;
  if (failed) return kOutputFailed;
  if (!tabled) return 0;

  const ByteSource table = [&](const ByteSink& sink) {
    if (!sink(SweepTableHeader(plan.sweptColumns))) return false;
    for (const PlannedRun& run : plan.runs)
      if (!journal.CopyRows(done.at(run.number), sink)) return false;
    return true;
  };
  std::optional<FileProblem> problem = WriteOutputFrom(c.table, table);
  if (!problem && !stream) problem = SaveFileSafely(SidecarPath(c.table), FinishedSidecar(sidecar, plan, done));
  if (problem) {
    std::cerr << "zorlan-run: " << Describe(*problem) << '\n';
    return kOutputFailed;
  }
  if (stream) return 0;
  std::error_code ec;
  fs::remove(JournalPath(c.table), ec);
  return 0;
}

}  // namespace zorlan
