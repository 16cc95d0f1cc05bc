#pragma once
#include <array>

#include "engine/population_store.h"

namespace zorlan {

constexpr uint8_t kFrozenSearchByte = 33;  // from here on a player is never changed by the rules

// The rule in force for p = 1..N: snapshots every Current genome into Previous and writes
// ModelChoice (p keep, q copy q, 0 dies, -1 frozen).
void ApplyTransitionRule(PopulationStore& s);

// The comparison scores a rule reads: player p's at first[p * stride].
struct ScoreView {
  const float* first;
  int stride;
  float operator()(int p) const { return first[static_cast<size_t>(p) * stride]; }
};
// The scores of the generation just played: ScoreTable [p][1].
inline ScoreView GenerationScores(const PopulationStore& s) { return {s.memory.scoreTable.data() + 1, 2}; }

// The players p looks at when copying, in the order the rules examine them.
struct CopyCandidates {
  std::array<PlayerIndex, kSlotCount> player;  // [0..count): the rules read no further
  int count = 0;
};
CopyCandidates FindCopyCandidates(const PopulationStore& s, int p);

// The draws a rule makes for every player it decides for: Replicator Dynamics one, Fermi two
// (the neighbour, then the acceptance), death–birth one (the parent), the others none.
int DrawsPerPlayer(TransitionRule rule);
// The model `rule` gives a player p that is not frozen, from the scores given and its `draws`:
// p keeps, q copies q, 0 dies. A rule that keeps its decisions records p's.
int ChosenModel(PopulationStore& s, int p, TransitionRule rule, const CopyCandidates& candidates,
                ScoreView scores, const float* draws);

// The Fermi rule's step for a player: it draws one of its candidates with `pick` and copies it
// when `accept` falls below 1 / (1 + e^((own - other) / K)) of their scores.
struct FermiStep {
  int neighbour = 0;  // the candidate drawn; 0 without candidates
  float own = 0, other = 0;  // the scores of the player and of the neighbour
  float probability = 0;
  float accept = 0;
  bool copies = false;
};
FermiStep FermiStepOf(const PopulationStore& s, int p, const CopyCandidates& candidates, float pick, float accept,
                      ScoreView scores);
inline FermiStep FermiStepOf(const PopulationStore& s, int p, const CopyCandidates& candidates, float pick,
                             float accept) {
  return FermiStepOf(s, p, candidates, pick, accept, GenerationScores(s));
}
// The candidate `pick` draws: candidate Int(pick x count); 0 without candidates.
int FermiNeighbour(const CopyCandidates& candidates, float pick);
UpdateDecision DecisionOf(const FermiStep& step);
// 1 / (1 + e^((own - other) / noise)): one half for a tie.
float FermiProbability(float own, float other, float noise);

// Replicator search over cum[0..n] (cum[0] = 0) with r = u * cum[n]: the chosen entry 1..n,
// or 0 when no test succeeds (negative sums).
int ReplicatorEntry(const float* cumulative, int n, float r);

// Mean absolute difference of the 22 compared components, in percentage points; zero exactly
// when the two strategies agree in all of them.
float GenomeDistance(const Genome& a, const Genome& b);
inline float GenomeDistance(const PopulationStore& s, int a, int b, int slot) {
  return GenomeDistance(s.genome[slot][a], s.genome[slot][b]);
}

}  // namespace zorlan
