/*
 * Applies menu choices to the settings; both radio groups share one helper that changes the check
 * marks and the stored number together.
 */
#include "engine/menu_choices.h"

#include "engine/neighbourhoods.h"

namespace zorlan {

namespace {

void ChooseInGroup(std::array<bool, 3>& checks, uint8_t& choice, int index) {
  if (checks[index]) return;
  checks = {};
  checks[index] = true;
  choice = static_cast<uint8_t>(index + 1);
}

}  // namespace

void ChooseRule(PopulationStore& s, int index) {
  ChooseInGroup(s.settings.options.ruleChecks, s.settings.transitionRule, index);
}

void ChooseSum(PopulationStore& s, int index) {
  ChooseInGroup(s.settings.options.sumChecks, s.settings.payoffSumMode, index);
}

void SetSameNeighbours(PopulationStore& s, bool checked) {
  uint8_t& code = s.settings.neighbourhoodSelected;
  // Leaving early when nothing changes keeps the arithmetic right: adding 32 twice would carry
  // into the next bit.
  if (((code & kSameNeighboursBit) != 0) == checked) return;
  code = static_cast<uint8_t>(checked ? code + kSameNeighboursBit : code - kSameNeighboursBit);
}

}  // namespace zorlan
