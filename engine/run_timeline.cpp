/*
 * Switches one store between the present and replayed past generations. Show sets the present
 * aside in present_, rebuilds generation i in the store and replays it; ShowPresent moves the
 * present back, while GoOnFromShown discards it and cuts the record and the history. The callbacks
 * for a generation's events feed the recorder and the history only while replaying_ is false, so a
 * replay adds nothing to either.
 */
#include "engine/run_timeline.h"

#include <algorithm>
#include <array>

namespace zorlan {

namespace {

// What the user holds, which goes along from one generation shown to the next: the
// SelectedPlayer, the SelectedStrategy (entry 0 of both slots), the working strategy and the
// lattice built for the next world.
struct HeldByUser {
  PlayerIndex selectedPlayer = 0;
  std::array<std::optional<Genome>, 2> selectedStrategy;
  StrategyRecord workingStrategy;
  Lattice lattice;
  int16_t nextWorldRows = 0, nextWorldColumns = 0;
};

HeldByUser HeldIn(const PopulationStore& s) {
  HeldByUser held{s.run.selectedPlayer, {}, s.library.entries[0], s.lattice, s.nextWorldRows, s.nextWorldColumns};
  // An empty genome array leaves its slot unset, and Hold then leaves entry 0 of the target alone.
  for (int slot : {Previous, Current})
    if (!s.genome[slot].empty()) held.selectedStrategy[slot] = s.genome[slot][0];
  return held;
}

void Hold(const HeldByUser& held, PopulationStore& s) {
  s.run.selectedPlayer = held.selectedPlayer;
  for (int slot : {Previous, Current})
    if (held.selectedStrategy[slot] && !s.genome[slot].empty()) s.genome[slot][0] = *held.selectedStrategy[slot];
  s.library.entries[0] = held.workingStrategy;
  s.lattice = held.lattice;
  s.nextWorldRows = held.nextWorldRows;
  s.nextWorldColumns = held.nextWorldColumns;
}

}  // namespace

RunTimeline::RunTimeline(PopulationStore& store, size_t historyBytes, CensusTaking census)
    : store_(store), recorder_(store, census) {
  history_.limitBytes = historyBytes;
}

// shown_ counts only while present_ is held; at the present the last index is used, which is -1
// without records.
int RunTimeline::Shown() const { return present_ ? shown_ : RecordedCount(history_) - 1; }

std::optional<int> RunTimeline::RecordToShow(int i) const {
  const int last = RecordedCount(history_) - 1;
  if (last < 0) return std::nullopt;
  // With 5 kept and the present shown, a request for 9 becomes 4, which is already shown, so none
  // is returned.
  i = std::clamp(i, 0, last);
  if (i == Shown()) return std::nullopt;
  return i;
}

void RunTimeline::Show(int i, const EngineObservers& observers, const std::function<void()>& starting) {
  if (i < 0 || i >= RecordedCount(history_)) return;
  const HeldByUser held = HeldIn(store_);
  // Going from one past generation to another keeps the present already set aside. The holdings
  // are read before this move, which may leave store_ emptied.
  if (!present_) present_ = std::move(store_);
  RebuildStart(history_, i, store_);
  Hold(held, store_);
  store_.run.running = false;
  if (starting) starting();
  replaying_ = true;
  ReplayRecorded(history_, i, store_, observers);
  replaying_ = false;
  // Whoever follows has been told what the last generation told them; the present is the
  // store again, with whatever was changed after that generation.
  if (i == RecordedCount(history_) - 1) ShowPresent();
  shown_ = i;
}

bool RunTimeline::ShowPresent() {
  if (!present_) return false;
  // The holdings must be copied across before the next line overwrites store_.
  Hold(HeldIn(store_), *present_);
  store_ = std::move(*present_);
  present_.reset();
  return true;
}

std::optional<GoingOn> RunTimeline::GoingOnCost() const {
  if (!present_) return std::nullopt;
  return GoingOn{RecordedGenerationNumber(history_, shown_), RecordedCount(history_) - 1 - shown_};
}

void RunTimeline::GoOnFromShown() {
  if (!present_) return;
  CutRecordAfter(shown_);
  zorlan::DropAfter(history_, shown_);
  present_.reset();
}

void RunTimeline::CutRecordAfter(int i) {
  // Counts like recordFrom_, dropped records included: with 10 dropped, i = 3 is record 13. If the
  // current run began at record 20 and the last ended one at 5, one pass of the loop restores that
  // run's record.
  const int64_t record = history_.dropped + i;
  while (record < recordFrom_ && !endedRuns_.empty()) {
    recordFrom_ = endedRuns_.back().first;
    recorder_.Restore(std::move(endedRuns_.back().second));
    endedRuns_.pop_back();
  }
  recorder_.DropAfter(RecordedGenerationNumber(history_, i));
}

void RunTimeline::ClearHistory() {
  zorlan::ClearHistory(history_);
  endedRuns_.clear();
  recordFrom_ = 0;
}

void RunTimeline::SetHistoryLimit(size_t bytes) {
  zorlan::SetHistoryLimit(history_, bytes);
  if (bytes == 0) ClearHistory();
}

void RunTimeline::SimulationOpened() {
  ClearHistory();
  recorder_.Clear();
  present_.reset();
}

void RunTimeline::GenerationBeginning() {
  if (Recording()) RecordGenerationStart(history_, store_);
}

void RunTimeline::PlayerMutated(int p) {
  if (!replaying_) recorder_.PlayerMutated(p);
}

void RunTimeline::GenerationPlayed() {
  if (!replaying_) recorder_.GenerationPlayed();
  if (Recording()) RecordGenerationEnd(history_, store_);
  // An ended run whose generations are all dropped from the history can be gone back to no more.
  while (endedRuns_.size() > 1 && endedRuns_[1].first <= history_.dropped) endedRuns_.erase(endedRuns_.begin());
  // The newest ended run stops where the current one starts, so once recordFrom_ records are
  // dropped no ended run has a generation left.
  if (!endedRuns_.empty() && recordFrom_ <= history_.dropped) endedRuns_.clear();
}

void RunTimeline::GenerationTimed(double seconds) {
  if (Recording()) RecordGenerationTime(history_, seconds);
}

void RunTimeline::WorldRefilled() {
  // Without a kept generation there is no way back into the old run, so its record is just
  // cleared.
  if (RecordedCount(history_) > 0) endedRuns_.emplace_back(recordFrom_, recorder_.Take());
  recorder_.Clear();
  recordFrom_ = RecordsEver();
}

}  // namespace zorlan
