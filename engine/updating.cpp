#include "engine/updating.h"

namespace zorlan {

RuleUpdating UpdatingOf(TransitionRule rule) {
  // Replicator Dynamics draws among the scores of one generation played by all; death–birth
  // replaces one player at a time.
  if (rule == TransitionRule::kDeathBirth) return RuleUpdating::kOneAtATime;
  return rule == TransitionRule::kReplicatorDynamics ? RuleUpdating::kAllAtOnce : RuleUpdating::kEither;
}

std::optional<std::string> UpdatingRefusal(TransitionRule rule, bool sequential) {
  const std::string option = std::string("\"") + RowOf(&SimulationOptions::sequentialUpdating).caption + "\"";
  const std::string named = std::string("the rule \"") + RowOf(rule).caption + "\"";
  switch (UpdatingOf(rule)) {
    case RuleUpdating::kAllAtOnce:
      if (sequential) return named + " updates every player at once: it cannot take " + option;
      break;
    case RuleUpdating::kOneAtATime:
      if (!sequential) return named + " updates one player at a time: it needs " + option;
      break;
    case RuleUpdating::kEither: break;
  }
  return std::nullopt;
}

}  // namespace zorlan
