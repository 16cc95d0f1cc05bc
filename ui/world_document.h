#pragma once
// The world the windows show: the program's one PopulationStore, the operations that change it
// as the user does, and a signal for every kind of change. The document is the engine's one
// follower: what a generation tells it comes out as the signals below. Windows connect to them
// (every connection is made in document_connections.cpp) and redraw from the store, so no
// window keeps another one current; opening a window is still a call.
//
// Edits that no other window shows are written into the store by the window that makes them:
// the pay-off matrix, the strategy library and the editor's working strategy (with the
// SelectedStrategy it stores for "Add to list" and saving: the simulation window shows only a
// strategy picked or selected), the lattice bars, the distribution shares and the options word
// encoded for saving.
#include <QList>
#include <QObject>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/generation.h"
#include "files/run_record.h"
#include "files/world_file.h"

namespace zorlan::ui {

class WorldDocument : public QObject, private SimulationObserver, private MutationLog {
  Q_OBJECT

 public:
  explicit WorldDocument(QObject* parent = nullptr);

  PopulationStore& Store() { return store_; }
  const PopulationStore& Store() const { return store_; }
  // The document as the follower of an engine operation called on the store directly (the
  // window tests' mutations).
  EngineObservers Observers() { return {this, this}; }
  // What the run since the world was opened or refilled left for the CSV tables: every
  // generation's statistics, the cooperation samples, and the census at every cooperation
  // check period.
  const RunRecord& Record() const { return recorder_.Record(); }
  // The record holds its most generations; the later ones are not written down.
  bool RecordFull() const { return recorder_.Full(); }

  // The world: "Start" and File > "Open" (worldReplaced), "New" (worldRefilled).
  bool CreateWorld();
  LoadOutcome LoadWorld(const std::filesystem::path& path);
  void NewWorld(int fillMode);

  // The run: the start button, its pause and resumption, the timer's tick.
  void ToggleRun(RunMode mode);
  void StopRun();
  void ResumeRun();
  void TimerTick();

  // The run settings and options, as the menus, the iterations bar, the index boxes, the
  // results grid's index header and the neighbourhoods dialog set them (settingsChanged).
  void SetOption(bool SimulationOptions::*option, bool checked);
  void SetSameNeighbours(bool checked);
  void ChooseRule(int index);
  void ChooseSum(int index);
  void SetIterationsBar(int iterations);
  void SetIndexCheck(int index, bool checked);
  void ProposeRecordMode(int mode);
  void SelectNeighbourhoodType(int type);
  void SetReserve(int reserve);
  // The pay-offs window's OK (parametersChanged while a world exists).
  void CommitParameters(const SimulationParameters& parameters);
  // Options > "Fixed seed…": the generator's seeds from now on, a fixed one or the clock's
  // (seedChanged).
  void SetFixedSeed(std::optional<uint32_t> seed);

  // The SelectedPlayer (selectedPlayerChanged).
  void SelectPlayer(int p);
  // The SelectedStrategy: player p's Current genome picked into it, or the one it holds
  // selected as it stands (strategySelected).
  void PickStrategy(int p);
  void SelectStrategy();

  // Current genomes replaced between generations (genomesChanged): the SelectedStrategy
  // painted onto players (none: nothing changes); the world filled by FillWorld's mode,
  // painted with the working strategy where a draw falls below `chance`, or given the
  // SelectedStrategy's playing fields ("Llenar").
  void PaintPlayers(const QList<int>& players);
  void FillWorld(int mode);
  void PaintWorkingStrategy(float chance);
  void FillWithSelection();

 signals:
  // A world was created or loaded and the simulation opened on it.
  void worldReplaced();
  // "New" refilled the world (the count is back at 0).
  void worldRefilled();
  // The start button is about to start or stop the run (the run's settings are not frozen yet).
  void runAboutToToggle();
  // A start froze the run's settings; meetingsChanged when MeetingsPerGeneration is new.
  void runSettingsFrozen(bool meetingsChanged);
  // RunControl::running may have changed.
  void runStateChanged();
  // The GenerationCounter changed.
  void generationCounted();
  // The seed in force changed, or a generation or "New" took a seed.
  void seedChanged();
  // A generation's memory is fresh and its meetings are about to be played.
  void generationStarting();
  void selectedPlayerMet(const zorlan::SelectedMeeting& meeting);
  // The neighbour lists were rebuilt or their random slots drawn anew.
  void neighboursChanged();
  // The mutation log of a generation: cleared, a player about to mutate (its genome still the
  // one before), that player's mutation (variable 0..24 or kCompleteMutation), all logged.
  void mutationLogCleared();
  void mutationStarting(int p);
  void mutationLogged(int p, int variable);
  void mutationLogCompleted();
  // A generation ended: genomes, scores and memory are the ones it left.
  void generationPlayed();
  void generationTimed(double seconds);
  // Current genomes were replaced between generations: these players', or every player's when
  // the list is empty.
  void genomesChanged(const QList<int>& players);
  void settingsChanged();
  void parametersChanged();
  void selectedPlayerChanged();
  void strategySelected();

 private:
  // SimulationObserver
  void SimulationOpened() override {
    recorder_.Clear();
    emit worldReplaced();
  }
  void RunSettingsFrozen(bool meetingsChanged) override { emit runSettingsFrozen(meetingsChanged); }
  void NeighboursChanged() override { emit neighboursChanged(); }
  void GenerationCounted() override { emit generationCounted(); }
  void SeedTaken() override { emit seedChanged(); }
  void GenerationStarting() override { emit generationStarting(); }
  void SelectedPlayerMet(const SelectedMeeting& meeting) override { emit selectedPlayerMet(meeting); }
  void MutationLogCleared() override { emit mutationLogCleared(); }
  void MutationLogCompleted() override { emit mutationLogCompleted(); }
  void PlayerMutated(int p) override { recorder_.PlayerMutated(p); }
  void GenerationPlayed() override {
    recorder_.GenerationPlayed();
    emit generationPlayed();
  }
  void GenerationTimed(double seconds) override { emit generationTimed(seconds); }
  void WorldRefilled() override {
    recorder_.Clear();
    emit worldRefilled();
  }
  void ParametersCommitted() override { emit parametersChanged(); }
  // MutationLog
  void LogBefore(const PopulationStore&, int p) override { emit mutationStarting(p); }
  void LogAfter(const PopulationStore&, int p, int variable) override { emit mutationLogged(p, variable); }

  PopulationStore store_;
  // A window run can go on for days: its record stops at 256 MB.
  static constexpr size_t kMostRecordBytes = size_t{256} << 20;
  RunRecorder recorder_{store_, {.strategies = true, .followCheckPeriod = true, .shares = true,
                                 .mostBytes = kMostRecordBytes}};
};

}  // namespace zorlan::ui
