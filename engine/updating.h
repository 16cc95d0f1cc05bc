#pragma once
// Which transition rules can update players one at a time and which all at once.
#include <optional>
#include <string>

#include "engine/simulation_options.h"

namespace zorlan {

// How a rule may update its players.
enum class RuleUpdating : uint8_t { kEither, kAllAtOnce, kOneAtATime };
RuleUpdating UpdatingOf(TransitionRule rule);

// Why `rule` cannot run with "Players update one at a time in random order" `sequential`, in
// one line; none when it can. Every front end refuses the pair with these words.
std::optional<std::string> UpdatingRefusal(TransitionRule rule, bool sequential);

}  // namespace zorlan
