#pragma once
// The death–birth rule: a player drawn at random dies and its cell takes the genome of one of
// the candidates it may copy, drawn with probability proportional to the candidate's fitness
// 1 − w + w·P (P its pay-off, w the selection strength). The dying player's own pay-off plays
// no part. A candidate whose pay-off is below MinReproduce may not be a parent; a negative
// fitness (only pay-offs below −(1 − w)/w give one) counts as 0. When the candidates that may
// be parents all have fitness 0, each of them is equally likely. When none may be a parent,
// nobody takes the cell and the dying player keeps its genome.
#include <array>

#include "engine/transition_rules.h"
#include "engine/update_decision.h"

namespace zorlan {

// (1 − w) + w·P, and 0 where that is negative.
float DeathBirthFitness(float payoff, float selection);

struct DeathBirthStep {
  int dying = 0;
  int parent = 0;  // the candidate drawn; 0 when no candidate may be a parent
  float payoff = 0;  // the parent's
  int candidates = 0;
  std::array<float, kSlotCount> fitness{};  // per candidate, in their order; 0 for one that may not be a parent
  float total = 0;        // the sum of fitness, added in the candidates' order
  float probability = 0;  // the parent's chance: its share of the total, or 1 / the parents when the total is 0
  float draw = 0;         // the uniform draw in [0, 1) that picked the parent
};

// The step for `dying`, whose candidates earned `payoffs` (one per candidate, in their order):
// r = draw × total picks the first candidate whose running sum of fitness exceeds r.
DeathBirthStep DeathBirthStepOf(int dying, const CopyCandidates& candidates, const float* payoffs, float selection,
                                float minReproduce, float draw);
// The step as the windows explain it, `own` the dying player's pay-off: the parent and its
// pay-off, its chance, the draw, and whether the cell took its genome.
UpdateDecision DecisionOf(const DeathBirthStep& step, float own);

// The model of a player that dies, from the scores given: its parent, or itself without one.
// Records the decision.
int ChooseDeathBirth(PopulationStore& s, int dying, const CopyCandidates& candidates, ScoreView scores, float draw);

}  // namespace zorlan
