/*
 * Turns Python keywords into the runner's command line, sets a world up from it and plays, saves
 * or rebuilds that world. A run's events go through the last-generation record to the timeline,
 * from which the tables and the history are read. Methods that work on the store or timeline first
 * take a Use; playing and rebuilding then take a ThreadsPass as well.
 */
#include "python_world.h"

#include <algorithm>

#include "cli/batch_run.h"
#include "cli/sweep_plan.h"
#include "engine/run_control.h"
#include "engine/options_word.h"
#include "files/file_problem.h"
#include "files/run_tables.h"
#include "files/safe_save.h"
#include "files/world_file.h"
#include "generation_threads.h"

namespace zorlan {

namespace {

constexpr std::string_view kProgramPrefix = "zorlan-run: ";

std::string WithoutProgram(std::string message) {
  if (message.compare(0, kProgramPrefix.size(), kProgramPrefix) == 0) message.erase(0, kProgramPrefix.size());
  return message;
}

// A keyword's option: check_period is --check-period.
std::string OptionOf(const std::string& keyword) {
  std::string option = "--" + keyword;
  std::replace(option.begin(), option.end(), '_', '-');
  return option;
}

}  // namespace

// The name is compared with the setting's column as Python spells it, underscores included;
// OptionOf only shapes the message.
void CheckKeywords(const std::vector<Keyword>& keywords, const CommandLine& c, const std::set<std::string>& others,
                   bool single) {
  for (const auto& [name, value] : keywords) {
    if (others.count(name)) continue;
    const auto setting = std::find_if(c.settings.begin(), c.settings.end(),
                                      [&name](const SettingValues& v) { return v.column == name; });
    if (setting == c.settings.end())
      throw SettingRefused(OptionOf(name) + (single ? ": not a setting of a world" : ": not a setting of a sweep"));
    if (single && setting->values.size() != 1)
      throw SettingRefused(OptionOf(name) + ": a world takes one value (zorlan.sweep takes lists)");
  }
}

// The keyword ("check_period", "5") becomes the argument --check-period=5, after a program name in
// the first place as in any argv.
CommandLine ParseKeywords(const std::vector<Keyword>& keywords) {
  std::vector<std::string> args = {"zorlan-run"};
  for (const auto& [name, value] : keywords) {
    args.push_back(OptionOf(name) + "=" + value);
  }
  std::vector<const char*> argv;
  // These pointers borrow the strings in args, which must not change or go away before the parser
  // is done.
  for (const std::string& a : args) argv.push_back(a.c_str());
  ParsedCommandLine parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  // Only the first line of the parser's message is kept.
  if (!parsed.command) throw SettingRefused(WithoutProgram(parsed.message.substr(0, parsed.message.find('\n'))));
  return std::move(*parsed.command);
}

PythonWorld::Use::Use(const PythonWorld& w) : busy_(w.busy_) {
  // The exchange tests and sets the flag in one step. When it throws, no Use exists and its
  // destructor does not run, so the holder's flag stays set. The same thread is refused as well,
  // so a method holding a Use must not call another that takes one.
  if (busy_.exchange(true)) throw WorldBusy();
}

PythonWorld::PythonWorld(const std::vector<Keyword>& keywords, const std::string& file)
    : store_(std::make_unique<PopulationStore>()) {
  std::vector<Keyword> all = keywords;
  if (!file.empty()) all.insert(all.begin(), {"world", file});
  const CommandLine c = ParseKeywords(all);
  CheckKeywords(keywords, c, {"seed", "pattern", "world", "resume", "threads"}, true);
  threads_ = c.threads;
  auto planned = PlanSweep(c);
  if (auto* refusal = std::get_if<std::string>(&planned)) throw SettingRefused(*refusal);
  // CheckKeywords has let through only settings with a single value; the world takes the first run
  // of the plan.
  options_ = std::get<SweepPlan>(planned).runs.front().options;
  // Setting up plays nothing; generations come from Run.
  options_.generations = 0;
  const WorldSetUp world = PrepareOnOwnThread(*store_, options_);
  if (!world.ready) throw SettingRefused(world.message.value_or("the world cannot be set up"));
  // A message beside a world that is ready is a notice, not a refusal.
  notice_ = world.message;
  ApplyOverrides(*store_, options_);
  // Every table the runner can write: the stats with their strategies, the census at the
  // runner's period.
  const CensusTaking census{true, CensusPeriod(*store_, options_)};
  // Made after the overrides, so that it starts from the store as the run will find it.
  timeline_ = std::make_unique<RunTimeline>(*store_, 0, census);
  // The record passes events on to the timeline by plain pointer, which holds because the world
  // keeps the timeline on the heap and does not replace it.
  last_ = LastGeneration(timeline_.get());
}

// With no timeline set, Past() is true and whatever goes through Timeline() is refused.
PythonWorld::PythonWorld(const PopulationStore& past, const LastGeneration& last)
    : store_(std::make_unique<PopulationStore>(past)), last_(last.Alone()) {}

const RunTimeline& PythonWorld::Timeline() const {
  if (!timeline_) throw SettingRefused("a past generation's world is read only and keeps no run of its own");
  return *timeline_;
}

void PythonWorld::KeepHistory(size_t bytes) {
  const Use use(*this);
  // Called for its refusal alone: a past world has no timeline to set a limit on.
  Timeline();
  timeline_->SetHistoryLimit(bytes);
}

std::vector<int32_t> PythonWorld::KeptGenerations() const {
  const Use use(*this);
  std::vector<int32_t> kept;
  const RunHistory& history = Timeline().History();
  for (int i = 0; i < RecordedCount(history); ++i) kept.push_back(RecordedGenerationNumber(history, i));
  return kept;
}

std::unique_ptr<PythonWorld> PythonWorld::At(int32_t generation) const {
  const Use use(*this);
  const RunHistory& history = Timeline().History();
  // A negative index means the generation is not held; the message then gives the range that is,
  // such as 5..12.
  const int i = RecordOfGeneration(history, generation);
  if (i < 0) {
    const int kept = RecordedCount(history);
    throw SettingRefused("generation " + std::to_string(generation) + " is not kept: " +
                         (kept == 0 ? std::string("the history holds none (keep_history)")
                                    : "the history holds " + std::to_string(RecordedGenerationNumber(history, 0)) +
                                          ".." + std::to_string(RecordedGenerationNumber(history, kept - 1))));
  }
  // The rebuilding works on a copy, so this world stays at its own generation.
  PopulationStore past = *store_;
  // This record follows nobody else, so the rebuilt generation is not recorded in the timeline a
  // second time.
  LastGeneration last;
  {
    // The pass ends with this block, before the copies for the new world are made.
    const ThreadsPass pass(threads_, past.playerCount);
    RebuildEnd(history, i, past, last.Observers());
  }
  // The constructor is private, which make_unique could not reach.
  auto world = std::unique_ptr<PythonWorld>(new PythonWorld(past, last));
  world->threads_ = threads_;
  return world;
}

void PythonWorld::Run(int generations) {
  const Use use(*this);
  // A negative number goes through the parser just to raise its message.
  if (generations < 0) ParseKeywords({{"generations", std::to_string(generations)}});  // the runner's refusal
  if (const auto late = GenerationsRefusal(*store_, generations)) throw SettingRefused(*late);
  // Refuses a past world before it waits for the threads or plays anything.
  Timeline();
  // Taken after the Use, so a second caller on this world is refused at once instead of queuing
  // for the threads.
  const ThreadsPass pass(threads_, store_->playerCount);
  RunGenerations(*store_, generations, last_.Observers());
}

void PythonWorld::SetThreads(int threads) {
  const Use use(*this);
  // Only the number is stored; the next pass this world takes applies it.
  threads_ = ParseKeywords({{"threads", std::to_string(threads)}}).threads;  // the runner's check
}

int PythonWorld::Generation() const {
  const Use use(*this);
  return store_->run.generationCounter;
}

std::string PythonWorld::StatsText() const {
  const Use use(*this);
  return StatsTable(Timeline().Record());
}

std::string PythonWorld::CensusText() const {
  const Use use(*this);
  return CensusTable(Timeline().Record());
}

std::string PythonWorld::CooperationSamplesText() const {
  const Use use(*this);
  return CooperationSamplesTable(Timeline().Record());
}

std::string PythonWorld::WorldBytes() {
  const Use use(*this);
  // The options word is written into the store before the text is made from it, which is why this
  // method is not const. Save does the same.
  EncodeOptionsWord(*store_);
  return WorldText(*store_);
}

void PythonWorld::Save(const std::string& path) {
  const Use use(*this);
  EncodeOptionsWord(*store_);
  if (const auto problem = SaveWorld(*store_, path)) throw FileRefused(Describe(*problem));
}

void WriteTextFile(const std::string& path, const std::string& bytes) {
  if (const auto problem = SaveFileSafely(path, bytes)) throw FileRefused(Describe(*problem));
}

}  // namespace zorlan
