#include "ui/world_document.h"

#include <QApplication>
#include <algorithm>
#include <functional>

#include "engine/option_changes.h"
#include "engine/neighbourhoods.h"
#include "engine/startup.h"
#include "games/simulation_parameters.h"
#include "strategies/fills.h"
#include "ui/history_limit.h"
#include "ui/main/message_box.h"

namespace zorlan::ui {

namespace {

// What the user holds, which goes along from one generation shown to the next: the
// SelectedPlayer, the SelectedStrategy (entry 0 of both slots), the editor's working strategy
// and the lattice the main window's bars built for the next world.
struct HeldByUser {
  int16_t selectedPlayer = 0;
  std::array<std::optional<Genome>, 2> selectedStrategy;
  StrategyRecord workingStrategy;
  Lattice lattice;
  int16_t nextWorldRows = 0, nextWorldColumns = 0;
};

HeldByUser HeldIn(const PopulationStore& s) {
  HeldByUser held{s.run.selectedPlayer, {}, s.library.entries[0], s.lattice, s.nextWorldRows, s.nextWorldColumns};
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

WorldDocument::WorldDocument(QObject* parent) : QObject(parent) {
  setObjectName("WorldDocument");
  history_.limitBytes = SavedHistoryLimit();
}

// A world is made or read from the present, whatever generation is shown: what it keeps of the
// world before (the generation counter, the cooperation history, the settings) is the present's.
bool WorldDocument::CreateWorld() {
  LeavePast();
  return zorlan::CreateWorld(store_, Observers());
}

LoadOutcome WorldDocument::LoadWorld(const std::filesystem::path& path) {
  const bool wasPast = LeavePast();
  LoadOutcome outcome = zorlan::LoadWorld(store_, path, Observers());
  if (wasPast && !outcome.loaded) {
    emit historyChanged();
    emit shownGenerationChanged();  // the views show the present the file did not replace
  }
  return outcome;
}

void WorldDocument::SimulationClosed() {
  const bool wasPast = LeavePast();
  ClearHistoryAndEndedRuns();
  emit historyChanged();
  if (wasPast) emit shownGenerationChanged();
}

bool WorldDocument::LeavePast() {
  if (!present_) return false;
  Hold(HeldIn(store_), *present_);
  store_ = std::move(*present_);
  present_.reset();
  return true;
}

void WorldDocument::NewWorld(int fillMode) {
  if (!MayChangeWorld()) return;
  zorlan::NewWorld(store_, fillMode, Observers());
  emit runStateChanged();
}

void WorldDocument::ToggleRun(RunMode mode) {
  if (!store_.run.running && !MayChangeWorld()) return;
  emit runAboutToToggle();
  zorlan::ToggleRun(store_, mode, Observers());
  emit runStateChanged();
}

void WorldDocument::StopRun() {
  zorlan::StopRun(store_);
  emit runStateChanged();
}

void WorldDocument::ResumeRun() {
  if (!MayChangeWorld()) return;
  zorlan::ResumeRun(store_);
  emit runStateChanged();
}

void WorldDocument::TimerTick() { zorlan::TimerTick(store_, Observers()); }

// Refused at a past generation, the controls show the settings again.
void WorldDocument::ChangeSettings(const std::function<void()>& change) {
  if (MayChangeWorld()) change();
  emit settingsChanged();
}

void WorldDocument::SetOption(const OptionRow& option, bool checked) {
  ChangeSettings([&] { SetOptionValue(store_, option, checked); });
}

void WorldDocument::ChooseRule(TransitionRule rule) {
  ChangeSettings([&] { zorlan::ChooseRule(store_, rule); });
}

void WorldDocument::ChooseSum(PayoffSumMode mode) {
  ChangeSettings([&] { zorlan::ChooseSum(store_, mode); });
}

void WorldDocument::SetIterationsBar(int iterations) {
  ChangeSettings([&] { store_.settings.iterationsBar = static_cast<uint8_t>(iterations); });
}

void WorldDocument::SetIndexCheck(int index, bool checked) {
  ChangeSettings([&] { store_.settings.options.indexChecks[index] = checked; });
}

void WorldDocument::ProposeRecordMode(int mode) {
  ChangeSettings([&] { store_.settings.proposedRecordMode = static_cast<uint8_t>(mode); });
}

void WorldDocument::SelectNeighbourhoodType(int type) {
  ChangeSettings([&] { SelectType(store_, type); });
}

void WorldDocument::SetReserve(int reserve) {
  ChangeSettings([&] { zorlan::SetReserve(store_, reserve); });
}

void WorldDocument::CommitParameters(const SimulationParameters& p) {
  if (!MayChangeWorld()) return;
  zorlan::CommitParameters(store_, p.minSurviveGeneration, p.minReproduce, p.minSurviveToday, p.mutationFrequency,
                           p.coopCheckPeriod, Observers());
}

void WorldDocument::SetFixedSeed(std::optional<uint32_t> seed) {
  if (!MayChangeWorld()) return;
  store_.random.fixedSeed = seed;
  emit seedChanged();
}

void WorldDocument::SelectPlayer(int p) {
  store_.run.selectedPlayer = static_cast<int16_t>(p);
  emit selectedPlayerChanged();
}

void WorldDocument::PickStrategy(int p) {
  store_.genome[Current][0] = store_.genome[Current][p];
  emit strategySelected();
}

void WorldDocument::SelectStrategy() { emit strategySelected(); }

void WorldDocument::PaintPlayers(const QList<int>& players) {
  if (players.isEmpty()) return;
  if (!MayChangeWorld()) return;
  for (int p : players) store_.genome[Current][p] = store_.genome[Current][0];
  emit genomesChanged(players);
}

void WorldDocument::FillWorld(int mode) {
  if (!MayChangeWorld()) return;
  zorlan::FillWorld(store_, mode);
  emit genomesChanged({});
}

void WorldDocument::PaintWorkingStrategy(float chance) {
  if (!MayChangeWorld()) return;
  PaintByChance(store_, 0, chance);
  emit genomesChanged({});
}

void WorldDocument::FillWithSelection() {
  if (!MayChangeWorld()) return;
  zorlan::FillWithSelection(store_);
  emit genomesChanged({});
}

void WorldDocument::ClearHistoryAndEndedRuns() {
  ClearHistory(history_);
  endedRuns_.clear();
  recordFrom_ = 0;
}

void WorldDocument::SimulationOpened() {
  ClearHistoryAndEndedRuns();
  recorder_.Clear();
  present_.reset();
  emit worldReplaced();
  emit historyChanged();
}

void WorldDocument::GenerationBeginning() {
  if (Recording()) RecordGenerationStart(history_, store_);
}

void WorldDocument::WorldRefilled() {
  if (RecordedCount(history_) > 0) endedRuns_.emplace_back(recordFrom_, recorder_.Take());
  recorder_.Clear();
  recordFrom_ = RecordsEver();
  emit worldRefilled();
}

void WorldDocument::GenerationPlayed() {
  if (!replaying_) recorder_.GenerationPlayed();
  if (Recording()) RecordGenerationEnd(history_, store_);
  // An ended run whose generations are all dropped from the history can be gone back to no more.
  while (endedRuns_.size() > 1 && endedRuns_[1].first <= history_.dropped) endedRuns_.erase(endedRuns_.begin());
  if (!endedRuns_.empty() && recordFrom_ <= history_.dropped) endedRuns_.clear();
  emit generationPlayed();
  if (Recording()) emit historyChanged();
}

void WorldDocument::GenerationTimed(double seconds) {
  if (Recording()) RecordGenerationTime(history_, seconds);
  emit generationTimed(seconds);
}

int WorldDocument::ShownRecord() const { return present_ ? shown_ : RecordedCount(history_) - 1; }

void WorldDocument::ShowRecord(int i) {
  const int last = RecordedCount(history_) - 1;
  if (last < 0) return;
  i = std::clamp(i, 0, last);
  if (i == ShownRecord()) return;
  if (store_.run.running) StopRun();
  const HeldByUser held = HeldIn(store_);
  if (!present_) present_ = std::move(store_);
  RebuildStart(history_, i, store_);
  Hold(held, store_);
  store_.run.running = false;
  emit showingGeneration();
  replaying_ = true;
  ReplayRecorded(history_, i, store_, Observers());
  replaying_ = false;
  // The views have been told what the last generation told them; the present is the store
  // again, with whatever was changed after that generation.
  if (i == last) LeavePast();
  shown_ = i;
  emit shownGenerationChanged();
}

void WorldDocument::ShowGeneration(int32_t generation) {
  const int i = RecordOfGeneration(history_, generation);
  if (i >= 0) ShowRecord(i);
}

std::optional<double> WorldDocument::DurationShown() const {
  const int shown = ShownRecord();
  return shown < 0 ? std::nullopt : DurationShownAt(history_, shown);
}

bool WorldDocument::MayChangeWorld() {
  if (!present_) return true;
  const int later = RecordedCount(history_) - 1 - shown_;
  const QString dropped = later == 1 ? QString("the generation") : QString("the %1 generations").arg(later);
  const QString text = QString("Going on from generation %1 drops %2 played after it.")
                           .arg(RecordedGenerationNumber(history_, shown_))
                           .arg(dropped);
  if (!AskMessage(QApplication::activeWindow(), "Aviso", text)) return false;
  CutRunRecordAfter(shown_);
  DropAfter(history_, shown_);
  present_.reset();
  emit historyChanged();
  emit shownGenerationChanged();
  return true;
}

void WorldDocument::CutRunRecordAfter(int i) {
  const int64_t record = history_.dropped + i;
  while (record < recordFrom_ && !endedRuns_.empty()) {
    recordFrom_ = endedRuns_.back().first;
    recorder_.Restore(std::move(endedRuns_.back().second));
    endedRuns_.pop_back();
  }
  recorder_.DropAfter(RecordedGenerationNumber(history_, i));
}

void WorldDocument::SetHistoryLimit(size_t bytes) {
  ShowRecord(RecordedCount(history_) - 1);
  zorlan::SetHistoryLimit(history_, bytes);
  if (bytes == 0) ClearHistoryAndEndedRuns();
  emit historyChanged();
}

}  // namespace zorlan::ui
