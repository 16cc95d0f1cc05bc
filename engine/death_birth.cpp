/*
 * Chooses which candidate takes a dying player's place, from the candidates' pay-offs and a single
 * random draw. ChooseDeathBirth gathers the scores, DeathBirthStepOf works out the choice without
 * touching the store, and DecisionOf turns it into the record kept in the run's decisions. A
 * parent of 0 stands for none, and the dying player is then returned itself.
 */
#include "engine/death_birth.h"

#include <algorithm>

namespace zorlan {

float DeathBirthFitness(float payoff, float selection) {
  // Selection 0 gives everyone fitness 1. At 0.5 a pay-off of -3 would give -1, which is raised to
  // 0 since a share cannot be negative.
  const float fitness = (1.0f - selection) + selection * payoff;
  return fitness > 0.0f ? fitness : 0.0f;
}

namespace {

// The k-th (0-based) of the candidates that may be parents.
int NthParent(const DeathBirthStep& step, const std::array<bool, kSlotCount>& eligible, int k) {
  for (int i = 0; i < step.candidates; ++i)
    if (eligible[i] && k-- == 0) return i;
  return -1;
}

// The first candidate of positive fitness whose running sum exceeds r. A draw below 1 keeps r
// below the total, which the last running sum equals; the last such candidate stands for it
// all the same.
int ProportionalPick(const DeathBirthStep& step, float r) {
  float cumulative = 0;
  int last = -1;
  for (int i = 0; i < step.candidates; ++i) {
    // Skipped so that `last` never falls on a candidate with no chance of being picked.
    if (step.fitness[i] <= 0.0f) continue;
    cumulative = cumulative + step.fitness[i];
    if (r < cumulative) return i;
    last = i;
  }
  return last;
}

}  // namespace

DeathBirthStep DeathBirthStepOf(int dying, const CopyCandidates& candidates, const float* payoffs, float selection,
                                float minReproduce, float draw) {
  DeathBirthStep step;
  step.dying = dying;
  step.candidates = candidates.count;
  step.draw = draw;
  std::array<bool, kSlotCount> eligible{};
  int parents = 0;
  for (int i = 0; i < candidates.count; ++i) {
    // The threshold is held against the raw pay-off, not the fitness.
    eligible[i] = payoffs[i] >= minReproduce;
    if (!eligible[i]) continue;
    ++parents;
    step.fitness[i] = DeathBirthFitness(payoffs[i], selection);
    step.total = step.total + step.fitness[i];
  }
  if (parents == 0) return step;
  int chosen;
  if (step.total > 0.0f) {
    // Fitnesses 1, 0, 3 and a draw of 0.5 give r = 2: the running sum passes it at index 2, whose
    // probability is 0.75.
    chosen = ProportionalPick(step, draw * step.total);
    step.probability = step.fitness[chosen] / step.total;
  } else {
    // Every eligible fitness is 0, so the parents share the chance equally: a draw of 0.7 among
    // three takes k = 2. The cap keeps k in range if the product reaches the count.
    chosen = NthParent(step, eligible, std::min(static_cast<int>(draw * static_cast<float>(parents)), parents - 1));
    step.probability = 1.0f / static_cast<float>(parents);
  }
  step.parent = candidates.player[chosen];
  step.payoff = payoffs[chosen];
  return step;
}

UpdateDecision DecisionOf(const DeathBirthStep& step, float own) {
  return {step.parent, own, step.payoff, step.probability, step.draw, TransitionRule::kDeathBirth, 0, step.parent != 0};
}

int ChooseDeathBirth(PopulationStore& s, int dying, const CopyCandidates& candidates, ScoreView scores, float draw) {
  std::array<float, kSlotCount> payoffs;
  // Same index as candidates.player, so one chosen index finds both parent and pay-off.
  for (int i = 0; i < candidates.count; ++i) payoffs[i] = scores(candidates.player[i]);
  const DeathBirthStep step =
      DeathBirthStepOf(dying, candidates, payoffs.data(), s.parameters.selection, s.parameters.minReproduce, draw);
  RecordDecision(s.run.decisions, dying, DecisionOf(step, scores(dying)));
  return step.parent != 0 ? step.parent : dying;
}

}  // namespace zorlan
