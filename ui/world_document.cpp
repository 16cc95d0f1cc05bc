/*
 * Applies the user's operations to the one store and lets the windows know by signal. Engine calls
 * that are handed Observers() report back through the private overrides in the header, which turn
 * those callbacks into signals; the plain setters write first and emit afterwards, so a slot that
 * reads the store finds the new value. Index 0 of the Current genomes holds the selected strategy,
 * which picking fills and painting copies out.
 */
#include "ui/world_document.h"

#include "engine/menu_choices.h"
#include "engine/neighbourhoods.h"
#include "engine/startup.h"
#include "games/simulation_parameters.h"
#include "strategies/fills.h"

namespace zorlan::ui {

WorldDocument::WorldDocument(QObject* parent) : QObject(parent) { setObjectName("WorldDocument"); }

bool WorldDocument::CreateWorld() { return zorlan::CreateWorld(store_, Observers()); }

LoadOutcome WorldDocument::LoadWorld(const std::filesystem::path& path) {
  return zorlan::LoadWorld(store_, path, Observers());
}

void WorldDocument::NewWorld(int fillMode) {
  zorlan::NewWorld(store_, fillMode, Observers());
  emit runStateChanged();
}

void WorldDocument::ToggleRun(RunMode mode) {
  // Has to come before the toggle: slots still see the old run state and settings that a start has
  // not yet frozen.
  emit runAboutToToggle();
  zorlan::ToggleRun(store_, mode, Observers());
  emit runStateChanged();
}

void WorldDocument::StopRun() {
  zorlan::StopRun(store_);
  emit runStateChanged();
}

void WorldDocument::ResumeRun() {
  zorlan::ResumeRun(store_);
  emit runStateChanged();
}

void WorldDocument::TimerTick() { zorlan::TimerTick(store_, Observers()); }

void WorldDocument::SetOption(bool SimulationOptions::*option, bool checked) {
  store_.settings.options.*option = checked;
  emit settingsChanged();
}

void WorldDocument::SetSameNeighbours(bool checked) {
  zorlan::SetSameNeighbours(store_, checked);
  emit settingsChanged();
}

void WorldDocument::ChooseRule(int index) {
  zorlan::ChooseRule(store_, index);
  emit settingsChanged();
}

void WorldDocument::ChooseSum(int index) {
  zorlan::ChooseSum(store_, index);
  emit settingsChanged();
}

void WorldDocument::SetIterationsBar(int iterations) {
  // Stored in one byte, so iterations must stay within 0 to 255; 256 would become 0.
  store_.settings.iterationsBar = static_cast<uint8_t>(iterations);
  emit settingsChanged();
}

void WorldDocument::SetIndexCheck(int index, bool checked) {
  store_.settings.options.indexChecks[index] = checked;
  emit settingsChanged();
}

void WorldDocument::ProposeRecordMode(int mode) {
  store_.settings.proposedRecordMode = static_cast<uint8_t>(mode);
  emit settingsChanged();
}

void WorldDocument::SelectNeighbourhoodType(int type) {
  SelectType(store_, type);
  emit settingsChanged();
}

void WorldDocument::SetReserve(int reserve) {
  zorlan::SetReserve(store_, reserve);
  emit settingsChanged();
}

void WorldDocument::CommitParameters(const SimulationParameters& p) {
  // Nothing is emitted here, because parametersChanged comes from the ParametersCommitted callback
  // when the engine makes it.
  zorlan::CommitParameters(store_, p.minSurviveGeneration, p.minReproduce, p.minSurviveToday, p.mutationFrequency,
                           p.coopCheckPeriod, Observers());
}

void WorldDocument::SetFixedSeed(std::optional<uint32_t> seed) {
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
  // An empty list must stop here: passed on to genomesChanged it would mean that every player was
  // replaced.
  if (players.isEmpty()) return;
  for (int p : players) store_.genome[Current][p] = store_.genome[Current][0];
  emit genomesChanged(players);
}

void WorldDocument::FillWorld(int mode) {
  zorlan::FillWorld(store_, mode);
  // The empty list tells the windows to redraw all players, as a fill is not tracked player by
  // player.
  emit genomesChanged({});
}

void WorldDocument::PaintWorkingStrategy(float chance) {
  PaintByChance(store_, 0, chance);
  emit genomesChanged({});
}

void WorldDocument::FillWithSelection() {
  zorlan::FillWithSelection(store_);
  emit genomesChanged({});
}

}  // namespace zorlan::ui
