/*
 * Carries out the windows' requests on store_ and tells the views by signals. Methods such as
 * NewWorld, ChangeSettings and PaintPlayers first call MayChangeWorld, which may ask the user
 * before going on from a past generation. The handlers for generations and refills update
 * timeline_ before they emit, so listeners find the history already up to date.
 */
#include "ui/world_document.h"

#include <functional>

#include "engine/option_changes.h"
#include "engine/neighbourhoods.h"
#include "engine/startup.h"
#include "engine/updating.h"
#include "games/game_analysis.h"
#include "games/simulation_parameters.h"
#include "strategies/fills.h"
#include "ui/history_limit.h"

namespace zorlan::ui {

WorldDocument::WorldDocument(QObject* parent)
    : QObject(parent),
      timeline_(store_, SavedHistoryLimit(),
                {.strategies = true, .followCheckPeriod = true, .shares = true, .mostBytes = kMostRecordBytes}) {
  setObjectName("WorldDocument");
}

// A world is made or read from the present, whatever generation is shown: what it keeps of the
// world before (the generation counter, the cooperation samples, the settings) is the present's.
bool WorldDocument::CreateWorld() {
  timeline_.ShowPresent();
  return zorlan::CreateWorld(store_, Observers());
}

LoadOutcome WorldDocument::LoadWorld(const std::filesystem::path& path) {
  // Remembered here, because the timeline is back at the present by the time the load's outcome is
  // known.
  const bool wasPast = timeline_.ShowPresent();
  LoadOutcome outcome = zorlan::LoadWorld(store_, path, Observers());
  if (wasPast && !outcome.loaded) {
    emit historyChanged();
    emit shownGenerationChanged();  // the views show the present the file did not replace
  }
  return outcome;
}

void WorldDocument::SimulationClosed() {
  const bool wasPast = timeline_.ShowPresent();
  timeline_.ClearHistory();
  emit historyChanged();
  if (wasPast) emit shownGenerationChanged();
}

void WorldDocument::NewWorld(int fillMode) {
  if (!MayChangeWorld()) return;
  zorlan::NewWorld(store_, fillMode, Observers());
  emit runStateChanged();
}

void WorldDocument::ToggleRun(RunMode mode) {
  // Stopping needs no permission; a start does, since it would play on from the generation shown.
  if (!store_.run.running && !MayChangeWorld()) return;
  // Emitted before the store changes, so listeners still find the old run state, and not at all
  // when the start was refused.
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

// Tests the pair of rule and updating order that the change would give, before any question about
// going on. On a refusal settingsChanged goes out first, so the controls can show the stored
// settings again by the time settingRefused brings the reason.
bool WorldDocument::RefusesUpdating(TransitionRule rule, bool sequential) {
  const std::optional<std::string> refusal = UpdatingRefusal(rule, sequential);
  if (!refusal) return false;
  emit settingsChanged();
  emit settingRefused(QString::fromStdString(*refusal));
  return true;
}

void WorldDocument::SetOption(const OptionRow& option, bool checked) {
  // The new option is tested against the stored rule here, and ChooseRule tests the new rule
  // against the stored option, so a refused pair is caught from either side.
  if (option.member == &SimulationOptions::sequentialUpdating && RefusesUpdating(store_.settings.transitionRule, checked))
    return;
  // Capturing by reference works because ChangeSettings calls the function before it returns and
  // does not keep it.
  ChangeSettings([&] { SetOptionValue(store_, option, checked); });
}

void WorldDocument::ChooseRule(TransitionRule rule) {
  if (RefusesUpdating(rule, store_.settings.options.sequentialUpdating)) return;
  ChangeSettings([&] { zorlan::ChooseRule(store_, rule); });
}

void WorldDocument::SetRuleNumber(float SimulationParameters::*number, float value) {
  ChangeSettings([&] { store_.parameters.*number = value; });
}

void WorldDocument::ChooseSum(PayoffSumMode mode) {
  ChangeSettings([&] { zorlan::ChooseSum(store_, mode); });
}

void WorldDocument::SetIterationsBar(int iterations) {
  // The cast keeps the low 8 bits, so 256 would be stored as 0; the value has to lie in 0..255.
  ChangeSettings([&] { store_.settings.nextIterations = static_cast<uint8_t>(iterations); });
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

// Takes five fields of p and ignores the others. A refusal emits nothing from here.
void WorldDocument::CommitParameters(const SimulationParameters& p) {
  if (!MayChangeWorld()) return;
  zorlan::CommitParameters(store_, p.minSurviveGeneration, p.minReproduce, p.minSurviveToday, p.mutationFrequency,
                           p.coopCheckPeriod, Observers());
}

void WorldDocument::EditMatrix(const std::function<void(PopulationStore&)>& change) {
  if (MayChangeWorld()) {
    change(store_);
    // The analysis is derived from the store, so it is redone after each edit and before
    // matrixChanged lets views read it. The signal also goes out on a refusal, so that they can
    // show the stored matrix again.
    DeriveGameAnalysis(store_);
  }
  emit matrixChanged();
}

void WorldDocument::EditLibrary(const std::function<void(StrategyLibrary&)>& change) {
  if (MayChangeWorld()) change(store_.library);
  emit libraryChanged();
}

void WorldDocument::EditWorkingStrategy(const std::function<void(StrategyRecord&)>& change) {
  // Entry 0 of the library is the working strategy. It is edited without MayChangeWorld, so also
  // while a past generation is shown.
  change(store_.library.entries[0]);
  emit workingStrategyChanged();
}

void WorldDocument::SetFixedSeed(std::optional<uint32_t> seed) {
  if (!MayChangeWorld()) return;
  store_.random.fixedSeed = seed;
  emit seedChanged();
}

void WorldDocument::SelectPlayer(int p) {
  store_.run.selectedPlayer = p;
  emit selectedPlayerChanged();
}

void WorldDocument::PickStrategy(int p) {
  // Slot 0 holds the picked genome, which PaintPlayers copies to the players.
  store_.genome[Current][0] = store_.genome[Current][p];
  emit strategySelected();
}

void WorldDocument::SelectStrategy() { emit strategySelected(); }

void WorldDocument::PaintPlayers(const QList<int>& players) {
  // The fills emit genomesChanged with an empty list for a change across the world, so an empty
  // painting must not reach that signal. Nor does it raise the question about going on.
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

void WorldDocument::SimulationOpened() {
  timeline_.SimulationOpened();
  emit worldReplaced();
  emit historyChanged();
}

void WorldDocument::GenerationBeginning() { timeline_.GenerationBeginning(); }

void WorldDocument::WorldRefilled() {
  timeline_.WorldRefilled();
  emit worldRefilled();
}

void WorldDocument::GenerationPlayed() {
  timeline_.GenerationPlayed();
  emit generationPlayed();
  // Follows generationPlayed, and is left out when the timeline is not recording.
  if (timeline_.Recording()) emit historyChanged();
}

void WorldDocument::GenerationTimed(double seconds) {
  timeline_.GenerationTimed(seconds);
  emit generationTimed(seconds);
}

void WorldDocument::ShowRecord(int i) {
  // No value means there is nothing to show, and a run in progress is then left alone.
  const std::optional<int> shown = timeline_.RecordToShow(i);
  if (!shown) return;
  // Stopped before the timeline switches, so that a run does not carry on while another generation
  // is being shown.
  if (store_.run.running) StopRun();
  timeline_.Show(*shown, Observers(), [this] { emit showingGeneration(); });
  emit shownGenerationChanged();
}

void WorldDocument::ShowGeneration(int32_t generation) {
  const int i = RecordOfGeneration(History(), generation);
  // A negative index means the generation has no record; the request is then ignored.
  if (i >= 0) ShowRecord(i);
}

std::optional<double> WorldDocument::DurationShown() const {
  const int shown = ShownRecord();
  return shown < 0 ? std::nullopt : DurationShownAt(History(), shown);
}

// True at once when going on costs nothing. Otherwise the user is asked with the cost, and having
// no askGoingOn_ counts as a no. After a yes the timeline goes on from the shown generation and
// both signals are emitted before the caller makes its change, so callers must ask before touching
// the store.
bool WorldDocument::MayChangeWorld() {
  const std::optional<GoingOn> cost = timeline_.GoingOnCost();
  if (!cost) return true;
  if (!askGoingOn_ || !askGoingOn_(*cost)) return false;
  timeline_.GoOnFromShown();
  emit historyChanged();
  emit shownGenerationChanged();
  return true;
}

void WorldDocument::SetHistoryLimit(size_t bytes) {
  // Goes to the last record first, index 4 of 5, so that the new limit is not applied while an
  // earlier generation is shown.
  ShowRecord(RecordedCount(History()) - 1);
  timeline_.SetHistoryLimit(bytes);
  emit historyChanged();
}

}  // namespace zorlan::ui
