#include "engine/menu_choices.h"

#include <gtest/gtest.h>

#include "engine/options_word.h"
#include "engine/startup.h"

namespace zorlan {
namespace {

TEST(MenuChoices, RadioGroupsChangeOnlyForAnUncheckedItem) {
  PopulationStore s;
  ApplyDefaults(s);
  DecodeOptionsWord(s);  // Replicator Dynamics, per-move sums
  ChooseRule(s, 1);
  EXPECT_EQ(s.settings.transitionRule, 2);
  EXPECT_EQ(s.settings.options.ruleChecks, (std::array<bool, 3>{false, true, false}));
  ChooseRule(s, 0);
  EXPECT_EQ(s.settings.transitionRule, 1);
  EXPECT_EQ(s.settings.options.ruleChecks, (std::array<bool, 3>{true, false, false}));
  ChooseSum(s, 2);
  EXPECT_EQ(s.settings.payoffSumMode, 3);
  EXPECT_EQ(s.settings.options.sumChecks, (std::array<bool, 3>{false, false, true}));
  // A word with two rule bits checks both and falls back to Best Strategy; choosing one of the
  // checked items leaves it so, as the menu does.
  s.settings.optionsWord = 64 + 128 + 0.4f;
  DecodeOptionsWord(s);
  ChooseRule(s, 0);
  EXPECT_EQ(s.settings.transitionRule, 3);
}

TEST(MenuChoices, SameNeighboursAddsOrRemovesBitFiveOnce) {
  PopulationStore s;
  ApplyDefaults(s);
  SetSameNeighbours(s, true);
  EXPECT_EQ(s.settings.neighbourhoodSelected, 34);
  SetSameNeighbours(s, true);
  EXPECT_EQ(s.settings.neighbourhoodSelected, 34);
  SetSameNeighbours(s, false);
  EXPECT_EQ(s.settings.neighbourhoodSelected, 2);
  SetSameNeighbours(s, false);
  EXPECT_EQ(s.settings.neighbourhoodSelected, 2);
}

}  // namespace
}  // namespace zorlan
