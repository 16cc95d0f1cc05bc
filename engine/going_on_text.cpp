/*
 * Puts the cost of resuming from an earlier generation into one sentence.
 */
#include "engine/going_on_text.h"

namespace zorlan {

std::string GoingOnText(const GoingOn& cost) {
  // Only 1 drops the number; 0 would give "the 0 generations".
  const std::string dropped =
      cost.dropped == 1 ? "the generation" : "the " + std::to_string(cost.dropped) + " generations";
  return "Going on from generation " + std::to_string(cost.generation) + " drops " + dropped + " played after it.";
}

}  // namespace zorlan
