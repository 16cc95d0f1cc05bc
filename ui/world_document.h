#pragma once
// The world the windows show: the program's one PopulationStore, the operations that change it
// as the user does, and a signal for every kind of change. The document is the engine's one
// follower: what a generation tells it comes out as the signals below. Windows connect to them
// (every connection is made in document_connections.cpp) and redraw from the store, so no
// window keeps another one current; opening a window is still a call.
//
// The editors change the model through the document too: the pay-off matrix, the strategy
// library and its shares, the editor's working strategy. What no other window shows is still
// written into the store by the window that makes it: the SelectedStrategy the editor stores
// for "Add to list" and saving (the simulation window shows only a strategy picked or
// selected), the lattice bars and the options word encoded for saving.
//
// The document follows the run with a RunTimeline: its history, which the store can show a
// past generation of, every view being told what it was told then, and its record for the
// tables. Changing the world at a past generation goes on from there: MayChangeWorld asks the
// question it was given first, and the later generations are dropped.
#include <QList>
#include <QObject>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/run_control.h"
#include "engine/run_timeline.h"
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
  // check period. It is the run as played, also while a past generation is shown; going on
  // from that generation drops the later ones from it as from the history.
  const RunRecord& Record() const { return timeline_.Record(); }
  // The record holds its most generations; the later ones are not written down.
  bool RecordFull() const { return timeline_.RecordFull(); }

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
  // An option or a rule that the rule or the updating in force cannot take is refused
  // (settingRefused), the settings left as they were.
  void SetOption(const OptionRow& option, bool checked);
  void ChooseRule(TransitionRule rule);
  // A rule's number (the Fermi noise, the death–birth selection), a value its setting takes.
  void SetRuleNumber(float SimulationParameters::*number, float value);
  void ChooseSum(PayoffSumMode mode);
  void SetIterationsBar(int iterations);
  void SetIndexCheck(int index, bool checked);
  void ProposeRecordMode(int mode);
  void SelectNeighbourhoodType(int type);
  void SetReserve(int reserve);
  // The pay-offs window's OK (parametersChanged while a world exists).
  void CommitParameters(const SimulationParameters& parameters);
  // The pay-off matrix changed by the pay-offs window (an entry, a game chosen, "Random",
  // "Invert", "Restore"), its game analysis derived (matrixChanged, also when the change was
  // refused at a past generation, so the controls show the matrix again).
  void EditMatrix(const std::function<void(PopulationStore&)>& change);
  // The strategy library changed: the shares by the distribution window, an entry added by the
  // strategy editor (libraryChanged, also when refused at a past generation).
  void EditLibrary(const std::function<void(StrategyLibrary&)>& change);
  // The strategy editor's working strategy, library entry 0, which the user holds whatever
  // generation is shown (workingStrategyChanged).
  void EditWorkingStrategy(const std::function<void(StrategyRecord&)>& change);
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

  // The generations played since the world was created or loaded, the oldest ones dropped
  // beyond the history's limit.
  const RunHistory& History() const { return timeline_.History(); }
  // The generation the store shows: a past one, or the last one kept (the present, edits made
  // since included); -1 when none is kept.
  int ShownRecord() const { return timeline_.Shown(); }
  bool ShowsPast() const { return timeline_.ShowsPast(); }
  // A past generation is being played again to show it, not played anew.
  bool Replaying() const { return timeline_.Replaying(); }
  // The run stops and the store shows generation i of the history (clamped to those kept): its
  // end, played again (showingGeneration, the generation's own signals, shownGenerationChanged).
  // The last one brings the present back.
  void ShowRecord(int i);
  // The newest generation kept that played as that GenerationCounter, if any.
  void ShowGeneration(int32_t generation);
  // What the time label showed at the end of the generation shown, if anything.
  std::optional<double> DurationShown() const;
  // True when the world may change: always at the present; at a past generation when the user
  // agrees to go on from it, which drops the generations after it.
  bool MayChangeWorld();
  // The question MayChangeWorld asks; without one, a past generation is not gone on from.
  void AskGoingOnWith(std::function<bool(const GoingOn&)> ask) { askGoingOn_ = std::move(ask); }
  // The simulation window closed: the store holds the present again and the history is let go.
  void SimulationClosed();
  // The memory the history may hold (the oldest generations are dropped beyond it); 0 keeps
  // no history.
  void SetHistoryLimit(size_t bytes);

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
  // A change of the settings was refused, for this reason (one line).
  void settingRefused(const QString& why);
  void parametersChanged();
  void matrixChanged();
  // Entries 1..19 of the library or the shares changed.
  void libraryChanged();
  void workingStrategyChanged();
  void selectedPlayerChanged();
  void strategySelected();
  // The history grew, was cut or was cleared.
  void historyChanged();
  // The store holds the start of the generation about to be shown, before it is played again.
  void showingGeneration();
  // The store shows another generation of the history: a past one, or the present again.
  void shownGenerationChanged();

 private:
  // SimulationObserver
  void SimulationOpened() override;
  void GenerationBeginning() override;
  void RunSettingsFrozen(bool meetingsChanged) override { emit runSettingsFrozen(meetingsChanged); }
  void NeighboursChanged() override { emit neighboursChanged(); }
  void GenerationCounted() override { emit generationCounted(); }
  void SeedTaken() override { emit seedChanged(); }
  void GenerationStarting() override { emit generationStarting(); }
  void SelectedPlayerMet(const SelectedMeeting& meeting) override { emit selectedPlayerMet(meeting); }
  void MutationLogCleared() override { emit mutationLogCleared(); }
  void MutationLogCompleted() override { emit mutationLogCompleted(); }
  void PlayerMutated(int p) override { timeline_.PlayerMutated(p); }
  void GenerationPlayed() override;
  void GenerationTimed(double seconds) override;
  void WorldRefilled() override;
  void ParametersCommitted() override { emit parametersChanged(); }
  // MutationLog
  void LogBefore(const PopulationStore&, int p) override { emit mutationStarting(p); }
  void LogAfter(const PopulationStore&, int p, int variable) override { emit mutationLogged(p, variable); }

  // A change of the settings, made when the world may change (settingsChanged either way).
  void ChangeSettings(const std::function<void()>& change);
  // Whether `rule` with the updating `sequential` is refused: then told, and the controls shown
  // the settings again.
  bool RefusesUpdating(TransitionRule rule, bool sequential);

  PopulationStore store_;
  // A window run can go on for days: its record stops at 256 MB.
  static constexpr size_t kMostRecordBytes = size_t{256} << 20;
  RunTimeline timeline_;
  std::function<bool(const GoingOn&)> askGoingOn_;
};

}  // namespace zorlan::ui
