/*
 * Follows a run as an observer, keeping the players that mutated and, through its capture, the
 * changes logged for them. Both records are emptied when a generation begins, so they cover one
 * generation, and each event is passed on to the next observer if there is one.
 */
#include "last_generation.h"

namespace zorlan {

LastGeneration LastGeneration::Alone() const {
  LastGeneration copy(*this);
  // The copied pointer would still lead to the next observer, which a past world's record must
  // neither call nor depend on staying alive.
  copy.next_ = nullptr;
  return copy;
}

#define ZORLAN_FORWARD(call) \
  if (next_) next_->call

void LastGeneration::SimulationOpened() { ZORLAN_FORWARD(SimulationOpened()); }
void LastGeneration::RunSettingsFrozen(bool meetingsChanged) { ZORLAN_FORWARD(RunSettingsFrozen(meetingsChanged)); }
void LastGeneration::NeighboursChanged() { ZORLAN_FORWARD(NeighboursChanged()); }
void LastGeneration::GenerationBeginning() {
  mutated_.clear();
  capture_.Clear();
  ZORLAN_FORWARD(GenerationBeginning());
}
void LastGeneration::GenerationCounted() { ZORLAN_FORWARD(GenerationCounted()); }
void LastGeneration::SeedTaken() { ZORLAN_FORWARD(SeedTaken()); }
void LastGeneration::GenerationStarting() { ZORLAN_FORWARD(GenerationStarting()); }
void LastGeneration::SelectedPlayerMet(const SelectedMeeting& meeting) { ZORLAN_FORWARD(SelectedPlayerMet(meeting)); }
void LastGeneration::MutationLogCleared() {
  capture_.Clear();
  ZORLAN_FORWARD(MutationLogCleared());
}
void LastGeneration::PlayerMutated(int p) {
  // Kept without removing duplicates: ExplainPlayer counts a player's entries to tell how often it
  // mutated.
  mutated_.push_back(p);
  ZORLAN_FORWARD(PlayerMutated(p));
}
void LastGeneration::MutationLogCompleted() { ZORLAN_FORWARD(MutationLogCompleted()); }
void LastGeneration::GenerationPlayed() { ZORLAN_FORWARD(GenerationPlayed()); }
void LastGeneration::GenerationTimed(double seconds) { ZORLAN_FORWARD(GenerationTimed(seconds)); }
void LastGeneration::WorldRefilled() { ZORLAN_FORWARD(WorldRefilled()); }
void LastGeneration::ParametersCommitted() { ZORLAN_FORWARD(ParametersCommitted()); }

#undef ZORLAN_FORWARD

}  // namespace zorlan
