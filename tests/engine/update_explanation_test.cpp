/*
 * Checks the sentence that explains a player's update and the lookup of the decision behind it.
 * The sentence is compared whole against a table of decisions, while the lookup is tried on a
 * store before and after its decisions are started.
 */
#include "engine/update_explanation.h"

#include <gtest/gtest.h>

namespace zorlan {
namespace {

constexpr TransitionRule kFermi = TransitionRule::kFermi;

TEST(UpdateExplanation, TellsADecisionInOneLineRoundedAsAsked) {
  const struct {
    UpdateDecision decision;
    // The most decimals a number keeps: 1.9676 reads 1.968 with 3 and 1.97 with 2, but 1.5 stays
    // 1.5.
    int decimals;
    const char* sentence;
  } cases[] = {
      {{14, 2.0814f, 1.9676f, 0.24305f, 0.2274f, kFermi, 1, true},
       3,
       "Fermi: Neighbour drawn 14, Pay Offs 2.081 - 1.968, Probability 0.243, Draw 0.227, Copied Yes"},
      {{14, 2.0814f, 1.9676f, 0.24305f, 0.2274f, kFermi, 2, false},
       2,
       "Fermi: Neighbour drawn 14, Pay Offs 2.08 - 1.97, Probability 0.24, Draw 0.23, Copied No"},
      {{0, 1.5f, 0, 0, 0.5f, kFermi, 1, false},
       3,
       "Fermi: Neighbour drawn None, Pay Offs 1.5 - 0, Probability 0, Draw 0.5, Copied No"},
      {{0, 0, 0, 0, 0, kFermi, 0, false}, 3, "Fermi: Not updated in this generation"},
      {{9, 0.5f, 2, 0.4f, 0.125f, TransitionRule::kDeathBirth, 1, true},
       3,
       "Death–birth: Parent drawn 9, Pay Offs 0.5 - 2, Probability 0.4, Draw 0.125, Copied Yes"},
  };
  for (const auto& c : cases) EXPECT_EQ(UpdateSentence(c.decision, c.decimals), c.sentence);
}

TEST(UpdateExplanation, FindsTheDecisionOfAPlayerOnlyWhereOneIsKept) {
  PopulationStore s;
  EXPECT_FALSE(KeptDecision(s, 1));
  // With 4 players entry 4 is the last one found, and 5 lies past the end.
  StartDecisions(s.run.decisions, 4, kFermi);
  s.run.decisions[4].neighbour = 3;
  EXPECT_FALSE(KeptDecision(s, 0)) << "the scratch entry";
  EXPECT_EQ(KeptDecision(s, 4)->neighbour, 3);
  EXPECT_FALSE(KeptDecision(s, 5));
}

}  // namespace
}  // namespace zorlan
