/*
 * Plays one world for the page and turns its state into strings and flat buffers. Open and Change
 * put the option words through the runner's parser; Open then fills the store and makes the
 * timeline that follows it, and until one exists the calls that need a run return early or empty.
 * Step hands the timeline to the engine as observer, and the tables and the chart are read from
 * its record. Start, Step and Change call GoOn before they touch the store, so a past generation
 * on show becomes the present first. A flag carries from Open and Change to the next Step that the
 * run's settings must be frozen.
 */
#include "web/core/web_session.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "cli/batch_run.h"
#include "cli/run_options.h"
#include "engine/generation.h"
#include "engine/going_on_text.h"
#include "engine/neighbour_lists.h"
#include "engine/number_text.h"
#include "engine/options_word.h"
#include "engine/run_control.h"
#include "engine/startup.h"
#include "engine/updating.h"
#include "engine/update_explanation.h"
#include "files/census_table.h"
#include "files/csv_text.h"
#include "files/run_tables.h"
#include "files/safe_save.h"
#include "files/world_file.h"
#include "strategies/meeting_recompute.h"

namespace zorlan {

namespace {

// The history the timeline keeps: generous for a classroom's worlds, bounded for a tab.
constexpr size_t kHistoryBytes = size_t{256} << 20;
// The run's tables at most: a longer run keeps playing, its tables stop growing.
constexpr size_t kRecordBytes = size_t{64} << 20;

// Makes a JSON string: a quote or backslash gets a backslash before it, a control character
// becomes a space, so a tab or line break does not come back as it was.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    // Where char is signed, the bytes of a UTF-8 letter are negative; without the cast they would
    // count as control characters and turn into spaces.
    if (static_cast<unsigned char>(c) < 0x20) {
      out += ' ';
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// A number of the player panel as the results grid shows it.
std::string PanelNumber(float x) { return Quoted(ShortestText(x)); }

// How the player updated, as the interaction details tell it: the title, then each field's
// caption and value.
std::string UpdateJson(const UpdateDecision& d) {
  constexpr int kDecimals = 3;
  const UpdateTexts texts = UpdateTextsOf(d, kDecimals);
  std::string out = "{\"title\":" + Quoted(d.updates == 0 ? texts.rule + ": " + kNotUpdatedText : texts.rule) + ",\"fields\":[";
  // A player that did not update gets an empty fields array, its title alone saying so.
  if (d.updates > 0) {
    const char* separator = "";
    for (const UpdateField& field : UpdateFields(texts)) {
      out += separator + std::string("{\"caption\":") + Quoted(field.caption) + ",\"value\":" + Quoted(field.value) + "}";
      separator = ",";
    }
  }
  return out + "]}";
}

// The four values are JSON strings, not numbers, since PanelNumber quotes them.
std::string DecisionJson(const Decision& d) {
  return "{\"ci\":" + PanelNumber(d.ci) + ",\"ei\":" + PanelNumber(d.ei) + ",\"disp\":" + PanelNumber(d.disp) + ",\"move\":" +
         PanelNumber(d.move) + "}";
}

}  // namespace

// No timeline is made here, so HasWorld stays false until Open succeeds.
WebSession::WebSession() : store_(StartUpStore(std::nullopt)) {}

namespace {

// The runner's options of `args` (without the program's name) for one world, or the one-line
// reason they cannot be taken; `newWorld` names the first option given that only a new world
// takes.
struct OneWorld {
  RunOptions options;
  std::string refusal;
  std::string newWorld;
};

// The runner's command line can ask for several runs, with many values to a setting and many
// seeds; here anything but a single run is refused.
OneWorld OneWorldOf(const std::vector<std::string>& args) {
  // The first entry stands where a program's name would. The others borrow the strings of args,
  // which must outlive the parsing.
  std::vector<const char*> argv{"zorlan-run"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  const ParsedCommandLine parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  OneWorld out;
  if (!parsed.command) {
    // The runner's refusal without the runner's name, as a window's message shows it.
    constexpr std::string_view kRunnerName = "zorlan-run: ";
    std::string_view message = parsed.message;
    if (message.substr(0, kRunnerName.size()) == kRunnerName) message.remove_prefix(kRunnerName.size());
    out.refusal = message.empty() ? "the settings cannot be taken" : std::string(message);
    return out;
  }
  RunOptions& o = out.options;
  o = parsed.command->base;
  for (const SettingValues& setting : parsed.command->settings) {
    if (setting.values.size() != 1) {
      out.refusal = "--" + setting.column + " takes one value here";
      return out;
    }
    setting.apply(o, setting.values[0]);
  }
  // This also covers an empty list, on which front() below would be undefined.
  if (parsed.command->seeds.size() != 1) {
    out.refusal = "--seeds takes one seed here";
    return out;
  }
  o.seed = parsed.command->seeds.front();
  // The settings of a new world come first among the runner's.
  const SettingValues* first = parsed.command->settings.empty() ? nullptr : &parsed.command->settings.front();
  // Just the front entry is looked at, which relies on the parser's order. One name is reported
  // even when several apply: with both a size and a seed given, it is --size.
  if (first && (first->column == "lattice" || first->column == "size" || first->column == "fill"))
    out.newWorld = "--" + first->column;
  else if (o.seed)
    out.newWorld = "--seed";
  else if (!o.world.empty())
    out.newWorld = "--world";
  else if (!o.pattern.empty())
    out.newWorld = "--pattern";
  return out;
}

}  // namespace

std::string WebSession::Open(const std::vector<std::string>& args) {
  const OneWorld asked = OneWorldOf(args);
  if (!asked.refusal.empty()) return asked.refusal;
  const RunOptions& o = asked.options;
  // The world is set up in a local store, so a refusal below leaves the one in use and its
  // timeline untouched.
  PopulationStore world;
  const WorldSetUp setUp = PrepareRun(world, o);
  if (!setUp.ready) return setUp.message.value_or("the world cannot be opened");
  ApplyOverrides(world, o);
  store_ = std::move(world);
  // As the simulation window records a run: the census at every cooperation check.
  const CensusTaking census{.strategies = true, .followCheckPeriod = true, .mostBytes = kRecordBytes};
  // The new timeline replaces the old one, and the former run's history and record go with it.
  timeline_ = std::make_unique<RunTimeline>(store_, kHistoryBytes, census);
  timeline_->SimulationOpened();
  ++recordCuts_;
  freezeNext_ = true;
  return setUp.message.value_or("");
}

// Every refusal comes before GoOn, because going on drops the later generations and a refused
// change must not cost them.
std::string WebSession::Change(const std::vector<std::string>& args) {
  if (!timeline_) return "no world to change";
  const OneWorld asked = OneWorldOf(args);
  if (!asked.refusal.empty()) return asked.refusal;
  if (!asked.newWorld.empty()) return asked.newWorld + " makes a new world: New takes it";
  if (const auto refusal = RunMemoryRefusal(store_, asked.options)) return *refusal;
  // Set as the windows set them: a setting the window refuses leaves the world as it was, so
  // the settings are tried first on a store of nothing else.
  PopulationStore tried;
  tried.settings = store_.settings;
  tried.matrix = store_.matrix;
  ApplyOverrides(tried, asked.options);
  const Settings& s = tried.settings;
  // Judged once all the overrides are on, so a rule and an updating given together are tested as a
  // pair, not one of them against the old value of the other.
  if (const auto refusal = UpdatingRefusal(s.transitionRule, s.options.sequentialUpdating)) return *refusal;
  GoOn();
  ApplyOverrides(store_, asked.options);
  // Set after GoOn, which clears the flag when it goes on from a past generation.
  freezeNext_ = true;
  return "";
}

// Nothing is frozen or played here. The flag waits for the next Step, so a timed run and single
// steps take the same path.
void WebSession::Start() {
  if (!timeline_) return;
  GoOn();
  ResumeRun(store_);
}

void WebSession::Pause() { StopRun(store_); }

bool WebSession::Running() const { return store_.run.running; }

void WebSession::Step() {
  if (!timeline_) return;
  GoOn();
  // Read before ResumeRun changes it: a step taken while paused ends paused, and one within a run
  // leaves the run going.
  const bool running = store_.run.running;
  // The exchange reads and clears the flag at once, so one Open or Change leads to one freeze.
  if (std::exchange(freezeNext_, false)) FreezeRunSettings(store_, Observers());
  ResumeRun(store_);
  TimerTick(store_, Observers());  // which stops the run at the counter's last value
  if (!running) StopRun(store_);
}

// The second observer, the mutation log, is left out.
EngineObservers WebSession::Observers() { return {timeline_.get(), nullptr}; }

const std::vector<uint8_t>& WebSession::Cells() {
  const int n = store_.playerCount;
  // A player beyond the end of the genome list keeps 255 in all its bytes.
  colours_.assign(static_cast<size_t>(n) * kCellBytes, 255);
  const auto& genomes = store_.genome[Current];
  for (int p = 1; p <= n && p < static_cast<int>(genomes.size()); ++p) {
    // Players count from 1 and cells from 0: player 3 begins at byte 14.
    uint8_t* cell = &colours_[static_cast<size_t>(p - 1) * kCellBytes];
    for (int k = 0; k < 3; ++k) {
      cell[k] = genomes[p].functionColour[k];
      cell[3 + k] = genomes[p].bugColour[k];
    }
    cell[6] = IsEntrepreneur(p) ? 1 : 0;
  }
  return colours_;
}

// The qualified name reaches the engine's function; without it the lookup would stop at this
// method.
bool WebSession::IsEntrepreneur(int p) const { return zorlan::IsEntrepreneur(store_, Current, p); }

// Reads the newest generation recorded, also while a past one is shown. Group 0 is the clients, 1
// the entrepreneurs.
std::string WebSession::Cooperation(int group) const {
  if (!timeline_ || timeline_->Record().generations.empty() || group < 0 || group > 1) return "";
  const auto& c = timeline_->Record().generations.back().cooperation[static_cast<size_t>(group)];
  return c ? CsvFloat(*c) : "";
}

const std::vector<float>& WebSession::CooperationSeries(int from) {
  series_.clear();
  if (!timeline_) return series_;
  const auto& generations = timeline_->Record().generations;
  // A negative start counts as 0, and one at or past the end gives an empty series. With 10
  // generations recorded, 8 gives the last two, six floats.
  for (size_t i = static_cast<size_t>(std::max(from, 0)); i < generations.size(); ++i) {
    const GenerationStats& g = generations[i];
    // A float holds whole numbers exactly up to 16,777,216.
    series_.push_back(static_cast<float>(g.generation));
    for (const auto& c : g.cooperation) series_.push_back(c.value_or(std::numeric_limits<float>::quiet_NaN()));
  }
  return series_;
}

std::string WebSession::StatsCsv() const { return timeline_ ? StatsTable(timeline_->Record()) : ""; }
std::string WebSession::CooperationSamplesCsv() const { return timeline_ ? CooperationSamplesTable(timeline_->Record()) : ""; }
std::string WebSession::CensusCsv() const { return timeline_ ? CensusTable(timeline_->Record()) : ""; }

std::string WebSession::LastCensusCsv() const {
  if (!timeline_ || timeline_->Record().censusStarts.empty()) return "";
  const RunRecord& record = timeline_->Record();
  // Each start pairs a generation with the index of its first row. The last census runs to the end
  // of the rows: starting at row 40 of 55, it has 15.
  const auto [generation, first] = record.censusStarts.back();
  const std::span<const CensusRow> rows = std::span(record.census).subspan(first);
  return kCensusHeader + CensusLines(rows, generation, record.censusNames);
}

std::string WebSession::SaveWorld(const std::string& path) {
  if (!timeline_) return "no world to save";
  // Writes the options into the store as the word the file holds, so it must come before the save;
  // this is why the method is not const.
  EncodeOptionsWord(store_);
  const auto problem = zorlan::SaveWorld(store_, path);
  return problem ? Describe(*problem) : "";
}

std::string WebSession::PlayerJson(int p) const {
  // The text null is itself valid JSON, so the page can parse every answer.
  if (!timeline_ || p < 1 || p > store_.playerCount) return "null";
  const GenerationMemory& m = store_.memory;
  std::string out = "{\"player\":" + std::to_string(p) + ",\"entrepreneur\":" + (IsEntrepreneur(p) ? "true" : "false");
  out += ",\"neighbours\":[";
  const NeighbourLists lists(store_);
  for (int k = 0; k < kSlotCount; ++k) out += (k ? "," : "") + std::to_string(lists(p, k));
  out += "]";
  const bool played = p < static_cast<int>(m.meetingsSoFar.size());
  // Scores lie two to a player, the second at p * 2 + 1: player 5 needs index 11. When the memory
  // does not reach that far, both fields are left out.
  if (played && p * 2 + 1 < static_cast<int>(m.scoreTable.size()))
    out += ",\"payoff\":" + PanelNumber(m.Score(p, 0)) + ",\"score\":" + PanelNumber(m.Score(p, 1));
  out += ",\"meetings\":[";
  const int count = played ? m.MoveCounter(p, -1) : 0;
  // Meetings with role 0 are skipped, so the comma cannot depend on i being 1.
  bool first = true;
  for (int i = 1; i <= count; ++i) {
    const LoggedMeeting meeting = ReadLoggedMeeting(store_, p, i);
    if (meeting.role == 0) continue;
    // The decisions are worked out again from the store and the logged meeting.
    const MeetingFromSide side = RecomputeFromSide(store_, p, meeting);
    out += std::string(first ? "" : ",") + "{\"number\":" + std::to_string(meeting.number) +
           ",\"iteration\":" + std::to_string(meeting.iteration) + ",\"partner\":" + std::to_string(meeting.partner) +
           ",\"role\":" + std::to_string(meeting.role) + ",\"si\":" + PanelNumber(side.si) +
           ",\"own\":" + DecisionJson(side.own) + ",\"other\":" + DecisionJson(side.partner) + "}";
    first = false;
  }
  out += "]";
  // Without a kept decision the update field is absent, not null.
  if (const auto decision = KeptDecision(store_, p)) out += ",\"update\":" + UpdateJson(*decision);
  return out + "}";
}

int WebSession::Kept() const { return timeline_ ? RecordedCount(timeline_->History()) : 0; }
int WebSession::Shown() const { return timeline_ ? timeline_->Shown() : -1; }
bool WebSession::ShowsPast() const { return timeline_ && timeline_->ShowsPast(); }

void WebSession::Show(int i) {
  if (!timeline_) return;
  const auto record = timeline_->RecordToShow(i);
  // Unlike Step, this does not pass the timeline as observer, so the generations played again are
  // not reported to it as new ones.
  if (record) timeline_->Show(*record, EngineObservers{nullptr, nullptr});
}

std::string WebSession::GoingOnPrompt() const {
  const auto cost = timeline_ ? timeline_->GoingOnCost() : std::nullopt;
  return cost ? GoingOnText(*cost) : "";
}

// Does nothing at the present, which lets Start, Step and Change call it unconditionally.
void WebSession::GoOn() {
  if (!timeline_ || !timeline_->ShowsPast()) return;
  timeline_->GoOnFromShown();
  // The record has lost its later generations, so a chart must be drawn afresh rather than
  // extended.
  ++recordCuts_;
  freezeNext_ = false;  // the generation shown goes on as it went on then
}

// All four values are JSON strings, the default too when it is a number.
std::string RunnerOptionsJson() {
  std::string out = "[";
  bool first = true;
  for (const RunnerOptionRow& row : RunnerOptionRows()) {
    out += std::string(first ? "" : ",") + "{\"name\":" + Quoted(row.name) + ",\"form\":" + Quoted(row.valueForm) +
           ",\"help\":" + Quoted(row.help) + ",\"default\":" + Quoted(row.defaultText) + "}";
    first = false;
  }
  return out + "]";
}

}  // namespace zorlan
