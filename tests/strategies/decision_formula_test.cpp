/*
 * Checks, for one fixed genome and three inputs, the text that spells out a decision value for
 * each selection from 0 to 7, and that selection 8 yields nothing.
 */
#include "strategies/decision_formula.h"

#include <gtest/gtest.h>

#include <utility>

namespace zorlan {
namespace {

TEST(DecisionFormula, WritesTheInputOfEveryIndexSelection) {
  Genome g;
  g.senValC = 30 + 128 * 80;   // SenIC 0.3, ValIC 0.8
  g.senValA = 50 + 128 * 100;  // SenIA 0.5, ValIA 1
  g.senValP = 20;              // SenIP 0.2, ValIP 0
  const float a = 0.4f, b = 0.7f, s = 0.9f;
  // Selections add up 1 for a, 2 for b and 4 for s. In a pair the second term takes the weight the
  // first leaves: 3 gives 0.2 * 0.3 + 0.7 * 0.7 = 0.55.
  const std::pair<int, const char*> cases[] = {
      {0, "Cte. -> x = 1"},
      {1, "|0.4 - (1 - 0.8)| * 1  -> x = 0.2"},
      {2, "|0.7 - (1 - 1)| * 1  -> x = 0.7"},
      {4, "|0.9 - (1 - 0)| * 1  -> x = 0.1"},
      {3, "|0.4 - (1 - 0.8)| * 0.3 + |0.7 - (1 - 1)| * 0.7 -> x = 0.55"},
      {5, "|0.4 - (1 - 0.8)| * 0.3 + |0.9 - (1 - 0)| * 0.7 -> x = 0.13"},
      {6, "|0.7 - (1 - 1)| * 0.5 + |0.9 - (1 - 0)| * 0.5 -> x = 0.4"},
      {7, "|0.4 - (1 - 0.8)| * 0.3 + |0.7 - (1 - 1)| * 0.5 + |0.9 - (1 - 0)| * 0.2 -> x = 0.43"},
  };
  for (const auto& [selection, text] : cases) EXPECT_EQ(DecisionFormula(g, selection, a, b, s), text) << selection;
  EXPECT_FALSE(DecisionFormula(g, 8, a, b, s));
}

}  // namespace
}  // namespace zorlan
