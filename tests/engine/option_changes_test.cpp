#include "engine/option_changes.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/run_control.h"
#include "engine/options_word.h"
#include "engine/startup.h"

namespace zorlan {
namespace {

TEST(OptionChanges, RadioGroupsChangeOnlyForAnUncheckedItem) {
  PopulationStore s;
  ApplyDefaults(s);
  DecodeOptionsWord(s);  // Replicator Dynamics, per-move sums
  ChooseRule(s, TransitionRule::kReplicatorDynamics);
  EXPECT_EQ(s.settings.transitionRule, TransitionRule::kReplicatorDynamics);
  EXPECT_EQ(s.settings.options.ruleChecks, (std::array<bool, 5>{false, true, false, false, false}));
  ChooseRule(s, TransitionRule::kMaxiMax);
  EXPECT_EQ(s.settings.transitionRule, TransitionRule::kMaxiMax);
  EXPECT_EQ(s.settings.options.ruleChecks, (std::array<bool, 5>{true, false, false, false, false}));
  ChooseSum(s, PayoffSumMode::kPerNeighbour);
  EXPECT_EQ(s.settings.payoffSumMode, PayoffSumMode::kPerNeighbour);
  EXPECT_EQ(s.settings.options.sumChecks, (std::array<bool, 3>{false, false, true}));
  // A word with two rule bits checks both and falls back to Best Strategy; choosing one of the
  // checked items leaves it so, as the menu does.
  s.settings.optionsWord = 64 + 128 + 0.4f;
  DecodeOptionsWord(s);
  ChooseRule(s, TransitionRule::kMaxiMax);
  EXPECT_EQ(s.settings.transitionRule, TransitionRule::kBestStrategy);
  // Fermi and death–birth, which the word has no bits for, are choices like the others.
  ChooseRule(s, TransitionRule::kFermi);
  EXPECT_EQ(s.settings.transitionRule, TransitionRule::kFermi);
  EXPECT_EQ(s.settings.options.ruleChecks, (std::array<bool, 5>{false, false, false, true, false}));
  ChooseRule(s, TransitionRule::kDeathBirth);
  EXPECT_EQ(s.settings.transitionRule, TransitionRule::kDeathBirth);
  EXPECT_EQ(s.settings.options.ruleChecks, (std::array<bool, 5>{false, false, false, false, true}));
}

TEST(OptionChanges, SameNeighboursAddsOrRemovesBitFiveOnce) {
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

// Every option turns on and off alone, where its row says the world keeps it: the options word
// changes by its bit, and nothing else of the store moves.
TEST(OptionChanges, EveryOptionTogglesAloneWhereItIsKept) {
  PopulationStore start;
  ApplyDefaults(start);
  DecodeOptionsWord(start);
  for (const OptionRow& row : kOptionRows) {
    SCOPED_TRACE(row.caption);
    PopulationStore s = start;
    const bool before = OptionValue(s, row);
    EncodeOptionsWord(s);
    const float wordBefore = s.settings.optionsWord;
    SetOptionValue(s, row, !before);
    EXPECT_EQ(OptionValue(s, row), row.home != OptionHome::kNowhere && !before);
    EncodeOptionsWord(s);
    const float change = s.settings.optionsWord - wordBefore;
    EXPECT_EQ(change, static_cast<float>(row.home == OptionHome::kOptionsWord ? (before ? -row.wordBit : row.wordBit) : 0));
    EXPECT_EQ(s.settings.neighbourhoodSelected - start.settings.neighbourhoodSelected,
              row.home == OptionHome::kNeighbourhoodCode ? 32 : 0);
    SetOptionValue(s, row, before);
    s.settings.optionsWord = start.settings.optionsWord;
    EXPECT_EQ(s, start);
  }
}

// A new world opens with each row's start-up value; the start-up options word is the one the
// program has always begun with.
TEST(OptionChanges, ANewWorldOpensWithEveryOptionsStartUpValue) {
  EXPECT_EQ(Settings{}.optionsWord, 48770.4f);
  PopulationStore s = StartUpStore(1);
  ASSERT_TRUE(CreateLatticeWorld(s, LatticeShape{}, kNoObservers));
  for (const OptionRow& row : kOptionRows) EXPECT_EQ(OptionValue(s, row), row.startUp) << row.caption;
  EXPECT_EQ(s.settings.transitionRule, kStartUpRule);
  EXPECT_EQ(s.settings.payoffSumMode, kStartUpSumMode);
  EXPECT_EQ(s.settings.nextIterations, kIterationsSetting.startUp);
}

TEST(OptionChanges, OpeningTheSimulationTurnsOffTheRunsOwnOptions) {
  PopulationStore s = StartUpStore(1);
  ASSERT_TRUE(CreateLatticeWorld(s, LatticeShape{}, kNoObservers));
  for (const OptionRow& row : kOptionRows) SetOptionValue(s, row, true);
  EncodeOptionsWord(s);
  OpenSimulation(s, kNoObservers);
  for (const OptionRow& row : kOptionRows)
    EXPECT_EQ(OptionValue(s, row), row.home != OptionHome::kSeedSection && row.home != OptionHome::kNowhere)
        << row.caption;
}

}  // namespace
}  // namespace zorlan
