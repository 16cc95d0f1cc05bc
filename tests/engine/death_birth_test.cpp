/*
 * Checks the choice of a parent for a dying player's cell. CandidatesAround builds a small world
 * in which FindCopyCandidates returns a chosen number of neighbours, and DeathBirthStepOf then
 * turns their pay-offs and one draw into fitness values, a parent and its probability. The draw is
 * passed in, so each case has one exact answer. DeathBirthFitness is tested by itself and serves
 * as the yardstick for the shares over many draws.
 */
#include "engine/death_birth.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/neighbourhoods.h"

namespace zorlan {
namespace {

constexpr int kDying = 13;  // the centre of the 5 x 5 world
const std::vector<int> kNeighbours = {7, 8, 9, 12, 14};

// A 5 x 5 world of clients in which the dying player looks at the first n of kNeighbours.
CopyCandidates CandidatesAround(int n) {
  PopulationStore s;
  s.worldRows = s.worldColumns = 5;
  s.playerCount = 25;
  AllocatePopulation(s, 25);
  s.neighbourList.assign(26, SlotRow{});  // kept, to be set one by one
  AllocateLattice(s, 25);
  // The masks are cleared first, then the dying player gets one bit for each slot filled: n = 3
  // gives 1 + 2 + 4 = 7.
  for (int p = 1; p <= 25; ++p) s.genome[Current][p].neighbourMask = 0;
  for (int i = 0; i < n; ++i) {
    s.neighbourList[kDying][i] = kNeighbours[i];
    s.genome[Current][kDying].neighbourMask |= 1 << i;
  }
  return FindCopyCandidates(s, kDying);
}

struct Case {
  const char* name;
  std::vector<float> payoffs;  // of the candidates, in their order
  float selection, reproduce, draw;
  int parent;  // 1-based candidate, 0 none
  float probability;
  std::vector<float> fitness;
};

TEST(DeathBirth, DrawsTheParentWithProbabilityProportionalToFitness) {
  // The draw times the total fitness is laid on the running sums: with 1, 2, 3, 4 the total is 10,
  // and 0.55 gives 5.5, between 3 and 6, so the third is the parent. 0.99999994 is the largest
  // float below 1. With all fitness at 0 the draw divides the allowed candidates evenly: 0.6 over
  // two of them falls on the second.
  const Case cases[] = {
      {"w = 1: the fitness is the pay-off; the first share", {1, 2, 3, 4}, 1, 0, 0.0f, 1, 0.1f, {1, 2, 3, 4}},
      {"a draw on a running sum goes to the next", {1, 2, 3, 4}, 1, 0, 0.1f, 2, 0.2f, {1, 2, 3, 4}},
      {"inside the third share", {1, 2, 3, 4}, 1, 0, 0.55f, 3, 0.3f, {1, 2, 3, 4}},
      {"the last draw picks the last", {1, 2, 3, 4}, 1, 0, 0.99999994f, 4, 0.4f, {1, 2, 3, 4}},
      {"w = 0.5: 1 - w + w P", {0, 2}, 0.5f, 0, 0.2499f, 1, 0.25f, {0.5f, 1.5f}},
      {"w = 0.5: past the first share", {0, 2}, 0.5f, 0, 0.25f, 2, 0.75f, {0.5f, 1.5f}},
      {"w = 0: every candidate alike", {0, 7, 3}, 0, 0, 0.5f, 2, 1.0f / 3, {1, 1, 1}},
      {"tied fitness: equal shares, in the candidates' order", {2, 2}, 1, 0, 0.4999f, 1, 0.5f, {2, 2}},
      {"tied fitness: the second half", {2, 2}, 1, 0, 0.5f, 2, 0.5f, {2, 2}},
      {"a negative fitness counts as 0 and is never drawn", {-3, 1}, 1, -10, 0.0f, 2, 1, {0, 1}},
      {"a negative pay-off above -(1 - w) / w keeps a positive fitness", {-1, 1}, 0.25f, -10, 0.0f, 1, 1.0f / 3,
       {0.5f, 1}},
      {"fitness 0 everywhere: each candidate alike", {0, 0, 0}, 1, 0, 0.5f, 2, 1.0f / 3, {0, 0, 0}},
      {"fitness 0 everywhere: the last draw", {0, -2, 0}, 1, -10, 0.99999994f, 3, 1.0f / 3, {0, 0, 0}},
      {"below MinReproduce: no parent, no fitness", {1, 3, 5}, 1, 2, 0.3f, 2, 0.375f, {0, 3, 5}},
      {"below MinReproduce: left out of the equal chances", {-1, 0, 0}, 1, 0, 0.6f, 3, 0.5f, {0, 0, 0}},
      {"nobody may be a parent", {1, 2}, 1, 5, 0.5f, 0, 0, {0, 0}},
      {"no candidates", {}, 1, 0, 0.5f, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CopyCandidates candidates = CandidatesAround(static_cast<int>(c.payoffs.size()));
    ASSERT_EQ(candidates.count, static_cast<int>(c.payoffs.size()));
    const DeathBirthStep step =
        DeathBirthStepOf(kDying, candidates, c.payoffs.data(), c.selection, c.reproduce, c.draw);
    EXPECT_EQ(step.dying, kDying);
    EXPECT_EQ(step.candidates, candidates.count);
    EXPECT_EQ(step.draw, c.draw);
    // The cases count candidates from 1, while the step names the player: parent 3 is player 9,
    // and 0 stays 0 for none.
    EXPECT_EQ(step.parent, c.parent ? kNeighbours[c.parent - 1] : 0);
    EXPECT_FLOAT_EQ(step.probability, c.probability);
    // Added in candidate order, so the float sum can be compared exactly; a probability such as 1
    // / 3 is rounded and needs EXPECT_FLOAT_EQ.
    float total = 0;
    for (size_t i = 0; i < c.fitness.size(); ++i) {
      EXPECT_EQ(step.fitness[i], c.fitness[i]) << "candidate " << i + 1;
      total += c.fitness[i];
    }
    EXPECT_EQ(step.total, total);
  }
}

TEST(DeathBirth, FitnessIsOneMinusWPlusWTimesThePayoffNeverBelowZero) {
  const struct {
    float payoff, selection, fitness;
  } cases[] = {
      {3, 1, 3},    {3, 0, 1},      {3, 0.5f, 2}, {0, 1, 0}, {0, 0.01f, 0.99f},
      {-1, 1, 0},   {-1, 0.5f, 0},  {-0.5f, 0.5f, 0.25f}, {-100, 0.01f, 0}, {1e9f, 1, 1e9f},
  };
  for (const auto& c : cases) EXPECT_EQ(DeathBirthFitness(c.payoff, c.selection), c.fitness) << c.payoff << " w " << c.selection;
}

// Over many evenly spread draws each candidate is drawn in proportion to its fitness.
TEST(DeathBirth, EvenlySpreadDrawsMeetTheProbabilities) {
  // With w = 0.8 the fitness values are 0.6, 2.6, 0.2 and 1.4, in all 4.8. The first share is
  // 0.125, or 12500 of the draws, and the tolerance of 1e-4 allows about 10 draws either way.
  const std::vector<float> payoffs = {0.5f, 3, 0, 1.5f};
  const CopyCandidates candidates = CandidatesAround(4);
  const float selection = 0.8f;
  std::vector<int> drawn(4);
  constexpr int kDraws = 100000;
  float total = 0;
  for (float p : payoffs) total += DeathBirthFitness(p, selection);
  // Adding a half puts each draw in the middle of its step, away from both 0 and 1.
  for (int k = 0; k < kDraws; ++k) {
    const DeathBirthStep step = DeathBirthStepOf(kDying, candidates, payoffs.data(), selection, 0,
                                                 (static_cast<float>(k) + 0.5f) / kDraws);
    for (int i = 0; i < 4; ++i)
      if (step.parent == kNeighbours[i]) ++drawn[i];
  }
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(static_cast<double>(drawn[i]) / kDraws, DeathBirthFitness(payoffs[i], selection) / total, 1e-4)
        << "candidate " << i + 1;
}

}  // namespace
}  // namespace zorlan
