#pragma once
// A world as Python holds it: the store, the options it was set up with and the run's timeline
// (the record of every generation it played, so that its tables are the runner's for the same
// arguments, and, when asked, the history that rebuilds any of them), or a past generation's
// world rebuilt from that history, read only.
#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cli/run_options.h"
#include "engine/population_store.h"
#include "engine/run_timeline.h"
#include "last_generation.h"

namespace zorlan {

// The runner's refusal of an argument, in its own words (without the program's name).
class SettingRefused : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A file that cannot be written, and why.
class FileRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A second thread reached a world while another was using it.
class WorldBusy : public std::runtime_error {
 public:
  WorldBusy() : std::runtime_error("the world is in use by another thread") {}
};

// A keyword and its value as the runner's text: ("rule", "best") is --rule=best.
using Keyword = std::pair<std::string, std::string>;

// The command line the keywords stand for, parsed by the runner's own parser.
CommandLine ParseKeywords(const std::vector<Keyword>& keywords);
// Refuses a keyword that is neither a setting nor one of `others`; with `single`, a setting
// given more than one value.
void CheckKeywords(const std::vector<Keyword>& keywords, const CommandLine& c, const std::set<std::string>& others,
                   bool single);

// A world used by one thread at a time: a call while another thread's call (a run, a save, a
// table) holds it raises WorldBusy and leaves the world as it was.
// Writes `bytes` beside `path` and renames them over it; a problem raises FileRefused.
void WriteTextFile(const std::string& path, const std::string& bytes);

class PythonWorld {
 public:
  // A new world, or the world of `file` when it is not empty; `keywords` are settings (and
  // --seed, --pattern, --resume) as the runner takes them.
  PythonWorld(const std::vector<Keyword>& keywords, const std::string& file);

  // What of a world file was not taken, when it was loaded all the same.
  const std::optional<std::string>& Notice() const { return notice_; }
  // `generations` more generations, recorded.
  void Run(int generations);
  int Generation() const;
  // The threads its generations are shared among, as the runner's --threads.
  int Threads() const { return threads_; }
  void SetThreads(int threads);
  std::optional<uint32_t> Seed() const { return store_->random.fixedSeed; }

  std::string StatsText() const;
  std::string CensusText() const;
  std::string CooperationSamplesText() const;
  // The world file's bytes and a safe save of them; a problem raises FileRefused.
  std::string WorldBytes();
  void Save(const std::string& path);

  // The history kept from now on, `bytes` at most (0: none, and what it held let go).
  void KeepHistory(size_t bytes);
  // The generations the history holds, oldest first.
  std::vector<int32_t> KeptGenerations() const;
  // The world as it stood at the end of `generation`, rebuilt from the history.
  std::unique_ptr<PythonWorld> At(int32_t generation) const;
  bool Past() const { return !timeline_; }

  const PopulationStore& Store() const { return *store_; }
  const LastGeneration& Last() const { return last_; }

  // Every call holds the world for one caller at a time: a second one is refused with WorldBusy.
  class Use {
   public:
    explicit Use(const PythonWorld& w);
    ~Use() { busy_.store(false); }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    std::atomic<bool>& busy_;
  };

 private:
  std::unique_ptr<PopulationStore> store_;  // one address for the world's whole life
  RunOptions options_;
  PythonWorld(const PopulationStore& past, const LastGeneration& last);
  const RunTimeline& Timeline() const;

  std::unique_ptr<RunTimeline> timeline_;  // none for a past generation's world
  LastGeneration last_;
  std::optional<std::string> notice_;
  int threads_ = CommandLine{}.threads;  // the runner's default until the keywords are read
  mutable std::atomic<bool> busy_ = false;
};

}  // namespace zorlan
