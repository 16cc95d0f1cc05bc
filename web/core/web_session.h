#pragma once
// The page's world: one store played as the simulation window plays it, set up from the
// runner's own options so that the page and zorlan-run give the same bytes for the same
// settings, with the timeline of the run and what the page draws and lists.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/population_store.h"
#include "engine/run_timeline.h"

namespace zorlan {

class WebSession {
 public:
  WebSession();

  // A new world, or --world FILE, with the runner's options (without the program's name):
  // "" when it opened, else the one-line reason, the world shown staying as it was.
  std::string Open(const std::vector<std::string>& args);
  bool HasWorld() const { return timeline_ != nullptr; }

  // The settings of `args` changed between two generations, as the simulation window's menus
  // and editors change them: "" when they were taken, else the one-line reason, the world
  // staying as it was. The next generation starts as a run the window pauses, changes and starts
  // again, and as the runner resuming the world saved here with these settings: its settings
  // frozen first. The settings of a new world are refused.
  std::string Change(const std::vector<std::string>& args);

  // The start button and the timer: Step plays one generation, the run's settings frozen before
  // the first one and after every change, so that a run gives the same bytes however it is
  // played (on the timer or step by step) and as the runner's. From a past generation shown,
  // the run goes on from it.
  void Start();
  void Pause();
  bool Running() const;
  void Step();
  int Generation() const { return store_.run.generationCounter; }
  int Rows() const { return store_.worldRows; }
  int Columns() const { return store_.worldColumns; }
  // Each cell's background then its bug colour, RGB, then 1 for an entrepreneur, row by row:
  // kCellBytes a player.
  static constexpr int kCellBytes = 7;
  const std::vector<uint8_t>& Cells();
  bool IsEntrepreneur(int p) const;
  // The last generation's cooperation of clients and entrepreneurs as the stats table gives
  // them ("" without moves).
  std::string Cooperation(int group) const;

  // Generation, clients' and entrepreneurs' cooperation of the generations recorded from the
  // `from`th on (NaN without moves), three floats each, for the chart.
  const std::vector<float>& CooperationSeries(int from);
  // Counts the times the run's record lost generations (a new world, going on from a past
  // generation): a chart that follows it from one count to the same count only grows.
  int RecordCuts() const { return recordCuts_; }
  // The CSV tables of the run, as the simulation window exports them (the census at every
  // cooperation check), and the world file's bytes, as zorlan-run writes them.
  std::string StatsCsv() const;
  std::string CooperationSamplesCsv() const;
  std::string CensusCsv() const;
  // The last census taken, under the census table's header ("" before any).
  std::string LastCensusCsv() const;
  // Writes the world file to `path` (the page's file system): "" or the reason it failed.
  std::string SaveWorld(const std::string& path);

  // Player p (1..N): its neighbourhood, scores and meetings of the generation, as JSON.
  std::string PlayerJson(int p) const;

  // The timeline: the generations kept, the one shown, walking to another.
  int Kept() const;
  int Shown() const;
  bool ShowsPast() const;
  void Show(int i);
  // What going on from the generation shown drops: "" at the present.
  std::string GoingOnPrompt() const;
  void GoOn();

 private:
  EngineObservers Observers();

  PopulationStore store_;
  std::unique_ptr<RunTimeline> timeline_;
  bool freezeNext_ = false;  // the next generation freezes the run's settings first
  int recordCuts_ = 0;
  std::vector<uint8_t> colours_;
  std::vector<float> series_;
};

// The runner's options as JSON rows (name, value form, help, default): the page offers these.
std::string RunnerOptionsJson();

}  // namespace zorlan
