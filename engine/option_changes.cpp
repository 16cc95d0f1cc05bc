/*
 * Applies option changes to the settings held in the store. Radio groups go through one template
 * that moves the check mark and the value in force together. Toggles go through an OptionRow,
 * which tells whether the option is a bool member or a bit of the selected neighbourhood code.
 */
#include "engine/option_changes.h"

#include "engine/neighbourhoods.h"

namespace zorlan {

namespace {

template <class Choice, size_t N>
void ChooseInGroup(std::array<bool, N>& checks, Choice& inForce, Choice choice) {
  const int index = static_cast<int>(choice);
  if (checks[index]) return;
  checks = {};
  checks[index] = true;
  inForce = choice;
}

}  // namespace

void ChooseRule(PopulationStore& s, TransitionRule rule) {
  ChooseInGroup(s.settings.options.ruleChecks, s.settings.transitionRule, rule);
}

void ChooseSum(PopulationStore& s, PayoffSumMode mode) {
  ChooseInGroup(s.settings.options.sumChecks, s.settings.payoffSumMode, mode);
}

void SetSameNeighbours(PopulationStore& s, bool checked) {
  uint8_t& code = s.settings.neighbourhoodSelected;
  // The arithmetic below is right only when the bit really changes: adding it twice would carry
  // into the next bit, so an unchanged option returns here.
  if (((code & kSameNeighboursBit) != 0) == checked) return;
  code = static_cast<uint8_t>(checked ? code + kSameNeighboursBit : code - kSameNeighboursBit);
}

bool OptionValue(const PopulationStore& s, const OptionRow& row) {
  if (row.home == OptionHome::kNeighbourhoodCode) return (s.settings.neighbourhoodSelected & kSameNeighboursBit) != 0;
  // A row with no member reads as off, and SetOptionValue ignores it.
  return row.member && s.settings.options.*row.member;
}

void SetOptionValue(PopulationStore& s, const OptionRow& row, bool on) {
  if (row.home == OptionHome::kNeighbourhoodCode)
    SetSameNeighbours(s, on);
  else if (row.member)
    s.settings.options.*row.member = on;
}

void StartUpOptionsIn(PopulationStore& s, OptionHome home) {
  for (const OptionRow& row : kOptionRows)
    if (row.home == home) SetOptionValue(s, row, row.startUp);
}

}  // namespace zorlan
