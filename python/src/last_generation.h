#pragma once
// What a world keeps of its last generation to explain it, beside whoever else follows the
// run: the players that mutated and, with View > "Mutations" on, what each mutation changed.
#include <vector>

#include "engine/observers.h"
#include "strategies/logged_mutations.h"

namespace zorlan {

class LastGeneration : public SimulationObserver {
 public:
  explicit LastGeneration(SimulationObserver* next = nullptr) : next_(next) {}

  // The tracker and its mutation log, to follow a run with.
  EngineObservers Observers() { return {this, &capture_}; }
  const std::vector<int>& Mutated() const { return mutated_; }
  const std::vector<LoggedMutation>& Mutations() const { return capture_.Log(); }
  // The same record, following nobody else: a past generation's world takes it.
  LastGeneration Alone() const;

  void SimulationOpened() override;
  void RunSettingsFrozen(bool meetingsChanged) override;
  void NeighboursChanged() override;
  void GenerationBeginning() override;
  void GenerationCounted() override;
  void SeedTaken() override;
  void GenerationStarting() override;
  void SelectedPlayerMet(const SelectedMeeting& meeting) override;
  void MutationLogCleared() override;
  void PlayerMutated(int p) override;
  void MutationLogCompleted() override;
  void GenerationPlayed() override;
  void GenerationTimed(double seconds) override;
  void WorldRefilled() override;
  void ParametersCommitted() override;

 private:
  SimulationObserver* next_;
  std::vector<int> mutated_;  // in the order they mutated; a player twice when it mutated twice
  MutationCapture capture_;
};

}  // namespace zorlan
