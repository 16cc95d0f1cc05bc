/*
 * Checks the translation between the options word and the separate settings it packs together, in
 * both directions. The word is one float: its whole part is a sum of bits for the checked items,
 * and its tenths digit is the iteration count. A test fills a fresh PopulationStore, calls
 * DecodeOptionsWord or EncodeOptionsWord, and compares the outcome with hand-set values. Decoding
 * goes from optionsWord to the checks, the rule, the sum mode and both iteration counts; encoding
 * goes from the checks and nextIterations back to the word.
 */
#include "engine/options_word.h"

#include <gtest/gtest.h>

#include "engine/startup.h"

namespace zorlan {
namespace {

// The options of the start-up word 48770.4 once decoded ("Si Sen" cleared).
SimulationOptions DefaultOptions() {
  SimulationOptions o;
  o.mutationsOn = true;
  o.keepBackColour = true;
  o.copyLook = true;
  // Three values fill an array of five; the entries left out, for Fermi and death–birth, become
  // false.
  o.ruleChecks = {false, true, false};
  o.sumChecks = {false, true, false};
  o.indexChecks = {true, true, false};
  return o;
}

TEST(OptionsWord, DecodesFlagsRuleSumAndIterations) {
  SimulationOptions everyFlag;
  everyFlag.viewMutations = everyFlag.completeMutation = everyFlag.mutateFontColourAlways = true;
  everyFlag.successiveMoves = true;
  everyFlag.ruleChecks = {true, true, false};
  everyFlag.sumChecks = {true, true, false};
  SimulationOptions maxiMaxTotal;
  maxiMaxTotal.ruleChecks = {true, false, false};
  maxiMaxTotal.sumChecks = {true, false, false};
  SimulationOptions lastItems;
  lastItems.ruleChecks = {false, false, true};
  lastItems.sumChecks = {false, false, true};

  struct Case {
    float word;
    int iterations;
    // Decoding takes the fraction off the stored word, so 48770.4 leaves 48770. Whole numbers of
    // this size are exact in a float, so EXPECT_EQ can compare them.
    float storedWord;
    SimulationOptions options;
    TransitionRule rule;
    PayoffSumMode sum;
  };
  constexpr TransitionRule kMaxiMax = TransitionRule::kMaxiMax, kReplicator = TransitionRule::kReplicatorDynamics,
                           kBest = TransitionRule::kBestStrategy;
  constexpr PayoffSumMode kTotal = PayoffSumMode::kTotal, kPerMove = PayoffSumMode::kPerMovePlayed,
                          kPerNeighbour = PayoffSumMode::kPerNeighbour;
  const Case cases[] = {
      {48770.4f, 4, 48770.0f, DefaultOptions(), kReplicator, kPerMove},
      {48770.0f, 4, 48770.0f, DefaultOptions(), kReplicator, kPerMove},  // no fraction: 0.4 added first
      {48770.8f, 8, 48770.0f, DefaultOptions(), kReplicator, kPerMove},
      // two rule bits and two sum bits: both items checked, the last rule and sum in force
      {1 + 4 + 8 + 32 + 64 + 128 + 16384 + 32768 + 0.1f, 1, 49389.0f, everyFlag, kBest, kPerNeighbour},
      // "Si Sen" (2048) is cleared
      {64 + 2048 + 16384 + 0.2f, 2, 18496.0f, maxiMaxTotal, kMaxiMax, kTotal},
      // bit 4 and bits 17 and up carry nothing
      {16 + 256 + 65536 + 131072 + 0.3f, 3, 196880.0f, lastItems, kBest, kPerNeighbour},
      {0.5f, 5, 0.0f, SimulationOptions{}, kBest, kPerNeighbour},
      // fractions outside the iterations bar's range 1..8 are held to it
      {48770.9f, 8, 48770.0f, DefaultOptions(), kReplicator, kPerMove},
      {48770.04f, 1, 48770.0f, DefaultOptions(), kReplicator, kPerMove},
  };
  for (const Case& c : cases) {
    PopulationStore s;
    s.settings.optionsWord = c.word;
    // Set beforehand so that each case also shows decoding clearing a check left from earlier,
    // even when the word lacks bit 2048.
    s.settings.options.indexChecks[2] = true;
    DecodeOptionsWord(s);
    EXPECT_EQ(s.settings.iterations, c.iterations) << c.word;
    EXPECT_EQ(s.settings.nextIterations, c.iterations) << c.word;
    EXPECT_EQ(s.settings.optionsWord, c.storedWord) << c.word;
    EXPECT_EQ(s.settings.options, c.options) << c.word;
    EXPECT_EQ(s.settings.transitionRule, c.rule) << c.word;
    EXPECT_EQ(s.settings.payoffSumMode, c.sum) << c.word;
  }
}

TEST(OptionsWord, ACheckFromARulesSectionOutlastsDecodingAndWinsOverTheWordsRule) {
  // Covers a word with no rule bit, with one and with two; in each, the check set before decoding
  // decides the rule.
  for (const TransitionRule rule : {TransitionRule::kFermi, TransitionRule::kDeathBirth})
    for (const float word : {0.4f, 64 + 0.4f, 64 + 256 + 0.4f}) {
      PopulationStore s;
      s.settings.optionsWord = word;
      s.settings.options.ruleChecks[static_cast<int>(rule)] = true;
      DecodeOptionsWord(s);
      EXPECT_EQ(s.settings.transitionRule, rule) << word;
      EXPECT_TRUE(s.settings.options.ruleChecks[static_cast<int>(rule)]) << word;
    }
}

// The word has no bit for playOnly0or1, so decoding has nothing to set it from and must not reset
// it with the other flags.
TEST(OptionsWord, DecodingLeavesPlayOnlyZeroOrOneAlone) {
  PopulationStore s;
  s.settings.options.playOnly0or1 = true;
  DecodeOptionsWord(s);
  EXPECT_TRUE(s.settings.options.playOnly0or1);
}

TEST(OptionsWord, EncodesCheckedItemsPlusIterations) {
  PopulationStore s;
  SimulationOptions& o = s.settings.options;
  o.viewMutations = o.mutationsOn = o.completeMutation = o.mutateFontColourAlways = true;
  o.successiveMoves = o.keepBackColour = o.copyLook = o.playOnly0or1 = true;
  o.ruleChecks = {true, true, true, true, true};  // Fermi and death–birth have no bits
  o.sumChecks = o.indexChecks = {true, true, true};
  s.settings.nextIterations = 8;
  s.settings.iterations = 3;  // the bar's value is encoded, not the frozen one
  EncodeOptionsWord(s);
  // Bits 0 to 16 add up to 131071; bit 4 belongs to no item, which leaves 131055, and 8 iterations
  // add 0.8.
  EXPECT_EQ(s.settings.optionsWord, 131055.8f);

  // o refers to the store's own options, so this unchecks everything there and leaves only the
  // tenth for one iteration.
  o = SimulationOptions{};
  s.settings.nextIterations = 1;
  EncodeOptionsWord(s);
  EXPECT_EQ(s.settings.optionsWord, 0.1f);
}

TEST(OptionsWord, RoundTripsEveryIterationCount) {
  SimulationOptions mixed;
  mixed.viewMutations = mixed.successiveMoves = true;
  mixed.ruleChecks = {false, false, true};
  mixed.sumChecks = {true, false, false};
  // The third index check stays off in every set used here: decoding clears it, so a set with it
  // on could not come back equal.
  mixed.indexChecks = {false, true, false};
  for (const SimulationOptions& options : {DefaultOptions(), mixed, SimulationOptions{}}) {
    for (int iterations = 1; iterations <= 8; ++iterations) {
      PopulationStore s;
      s.settings.options = options;
      s.settings.nextIterations = static_cast<uint8_t>(iterations);
      EncodeOptionsWord(s);
      // Cleared so that decoding has to rebuild the checks from the word instead of finding them
      // in place.
      s.settings.options = SimulationOptions{};
      DecodeOptionsWord(s);
      EXPECT_EQ(s.settings.options, options) << iterations;
      EXPECT_EQ(s.settings.iterations, iterations);
    }
  }
}

TEST(OptionsWord, DefaultWorldSavesWithSiSenCleared) {
  PopulationStore s;
  ApplyDefaults(s);
  DecodeOptionsWord(s);
  EXPECT_EQ(s.settings.options, DefaultOptions());
  EXPECT_EQ(s.settings.transitionRule, TransitionRule::kReplicatorDynamics);
  EXPECT_EQ(s.settings.payoffSumMode, PayoffSumMode::kPerMovePlayed);
  EXPECT_EQ(s.settings.iterations, 4);
  EncodeOptionsWord(s);
  // 48770.4 less 2048: the word is built afresh from the decoded checks, so the cleared item's bit
  // is gone.
  EXPECT_EQ(s.settings.optionsWord, 46722.4f);
}

}  // namespace
}  // namespace zorlan
