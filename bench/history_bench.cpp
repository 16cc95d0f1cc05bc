// Going back through a run on the largest world (Largest_Moore24_8Iterations_Reserve1's
// set-up) after 1,000 generations played with their history kept: a jump to a random
// generation and a step of one generation back, each rebuilding the generation's end and every
// view's data (what the generation told the views, the results grid's recomputed meetings of
// the SelectedPlayer, one meeting explained, the neighbourhood panel's scores). A generation
// with and without its history kept is measured beside them.
#include <benchmark/benchmark.h>

#include <random>

#include "bench/bench_worlds.h"
#include "engine/neighbour_lists.h"
#include "engine/run_history.h"
#include "strategies/logged_mutations.h"
#include "strategies/meeting_explanation.h"
#include "strategies/meeting_recompute.h"

namespace zorlan {
namespace {

constexpr int kPlayed = 1000;

struct PlayedRun {
  PlayedRun() : present(RunningWorld(*BenchWorld("Largest_Moore24_8Iterations_Reserve1"))) {
    HistoryRecorder recorder(history, present);
    for (int g = 0; g < kPlayed && present.run.running; ++g) TimerTick(present, {&recorder, nullptr});
  }
  PopulationStore present;
  RunHistory history;
};

PlayedRun& Played() {
  static PlayedRun run;
  return run;
}

// What the views are told while a generation plays.
struct ToldViews : SimulationObserver, MutationCapture {
  std::vector<SelectedMeeting> meetings;
  double seconds = 0;
  void GenerationStarting() override { meetings.clear(); }
  void SelectedPlayerMet(const SelectedMeeting& m) override { meetings.push_back(m); }
  void MutationLogCleared() override { Clear(); }
  void GenerationTimed(double s) override { seconds = s; }
};

// What the views compute from the store at a generation's end.
float ViewData(const PopulationStore& s) {
  const int p = s.run.selectedPlayer;
  float sum = 0;
  for (int q : NeighbourLists(s).Row(p)) sum += s.memory.Score(q, 1);
  int partner = 0;
  for (int i = 1; i <= s.memory.MoveCounter(p, -1); ++i) {
    const LoggedMeeting m = ReadLoggedMeeting(s, p, i);
    if (m.role == 0) continue;
    sum += RecomputeFromSide(s, p, m).own.disp;
    partner = m.partner;
  }
  if (partner != 0) sum += ExplainMeetingOf(s, partner, p, 0).estimate.ci;
  return sum;
}

void ShowGeneration(const RunHistory& h, int i, PopulationStore& shown, ToldViews& views) {
  RebuildStart(h, i, shown);
  ReplayRecorded(h, i, shown, {&views, &views});
  benchmark::DoNotOptimize(ViewData(shown));
  benchmark::DoNotOptimize(views.meetings.data());
}

bool Ready(benchmark::State& state) {
  if (RecordedCount(Played().history) == kPlayed) return true;
  state.SkipWithError("the run did not play its generations");
  return false;
}

void BM_HistoryJump(benchmark::State& state) {
  if (!Ready(state)) return;
  const RunHistory& h = Played().history;
  std::mt19937 pick(12345);
  std::uniform_int_distribution<int> generation(0, RecordedCount(h) - 1);
  PopulationStore shown;
  ToldViews views;
  for (auto _ : state) ShowGeneration(h, generation(pick), shown, views);
  state.counters["history_MB"] = static_cast<double>(HistoryBytes(h)) / (1 << 20);
}
BENCHMARK(BM_HistoryJump)->Unit(benchmark::kMillisecond);

void BM_HistoryStep(benchmark::State& state) {
  if (!Ready(state)) return;
  const RunHistory& h = Played().history;
  PopulationStore shown;
  ToldViews views;
  int i = RecordedCount(h) - 1;
  for (auto _ : state) {
    i = i > 0 ? i - 1 : RecordedCount(h) - 1;
    ShowGeneration(h, i, shown, views);
  }
}
BENCHMARK(BM_HistoryStep)->Unit(benchmark::kMillisecond);

void BM_Generation(benchmark::State& state) {
  if (!Ready(state)) return;
  PopulationStore s = Played().present;
  for (auto _ : state) TimerTick(s, kNoObservers);
}
BENCHMARK(BM_Generation)->Unit(benchmark::kMillisecond);

void BM_GenerationWithHistory(benchmark::State& state) {
  if (!Ready(state)) return;
  PopulationStore s = Played().present;
  RunHistory h = Played().history;
  HistoryRecorder recorder(h, s);
  for (auto _ : state) TimerTick(s, {&recorder, nullptr});
  state.counters["history_MB"] = static_cast<double>(HistoryBytes(h)) / (1 << 20);
  state.counters["generations_kept"] = RecordedCount(h);
}
BENCHMARK(BM_GenerationWithHistory)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorlan
