/*
 * Sets up the decision list for a generation with entries 0..playerCount, so that a player's
 * number is its index, or empties it under rules that keep none.
 */
#include "engine/update_decision.h"

namespace zorlan {

bool RecordsDecisions(TransitionRule rule) {
  return rule == TransitionRule::kFermi || rule == TransitionRule::kDeathBirth;
}

void StartDecisions(std::vector<UpdateDecision>& decisions, int playerCount, TransitionRule rule) {
  if (!RecordsDecisions(rule)) return DropDecisions(decisions);
  UpdateDecision none;
  none.rule = rule;
  decisions.assign(static_cast<size_t>(playerCount) + 1, none);
}

// Swapping with a new vector frees the storage; clear() would keep its capacity.
void DropDecisions(std::vector<UpdateDecision>& decisions) { std::vector<UpdateDecision>().swap(decisions); }

}  // namespace zorlan
