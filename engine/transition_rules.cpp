/*
 * Decides for every player whether it keeps its genome, copies another player, dies or stays
 * frozen. ApplyTransitionRule makes all random draws first, in player order, then goes through the
 * players in ranges that may run on several threads: each is snapshotted, its candidates are
 * gathered and ChosenModel settles its entry in modelChoice. Except under death–birth, Survivor
 * gives a first verdict and the rule's chooser overwrites it only when someone qualifies. Choices
 * read Current genomes and the finished scores, never another player's choice, so their order does
 * not matter.
 */
#include "engine/transition_rules.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "engine/death_birth.h"
#include "engine/float_exp.h"
#include "engine/neighbour_lists.h"
#include "engine/neighbourhoods.h"
#include "engine/number_text.h"
#include "engine/worker_pool.h"

namespace zorlan {

namespace {

constexpr int kMaxEntries = kSlotCount + 1;  // the player and its candidates

// The verdict before any candidate is weighed: p lives on, 0 dies. Under MaxiMax a score of
// minReproduce saves a player that the other tests would kill; under the other rules failing
// either test is enough. With 10 needed to survive and 5 to reproduce, a score of 7 lives under
// MaxiMax and dies under the rest.
int Survivor(const PopulationStore& s, int p, TransitionRule rule, ScoreView Score) {
  const float score = Score(p);
  const uint8_t st = s.genome[Current][p].searchByte;
  const SimulationParameters& t = s.parameters;
  if (rule == TransitionRule::kMaxiMax)
    return ((score < t.minSurviveGeneration || st >= kEmptyCellByte) && score < t.minReproduce) ? 0 : p;
  return (score >= t.minSurviveGeneration && st <= 24) ? p : 0;
}

void ChooseMaxiMax(const PopulationStore& s, int p, const CopyCandidates& candidates, ScoreView Score, int& model) {
  float best = Score(p);
  for (int i = 0; i < candidates.count; ++i) {
    const int q = candidates.player[i];
    // The strict comparison leaves a tie with the player itself, or with the earlier candidate.
    // When nobody scores higher, Survivor's verdict stands.
    if (Score(q) >= s.parameters.minReproduce && Score(q) > best) {
      best = Score(q);
      model = q;
    }
  }
}

// u: the player's draw.
void ChooseReplicator(const PopulationStore& s, int p, const CopyCandidates& candidates, ScoreView Score, float u,
                      int& model) {
  // Entry 1 is the player itself, entry i + 2 candidate i; cumulative[0..n] is all the search
  // reads.
  std::array<float, kMaxEntries + 1> cumulative;
  // Own score 2 and candidates 3 and 5 give 0, 2, 5, 10; a draw of 0.6 makes r = 6, which falls in
  // entry 3, candidate 1 counted from 0.
  cumulative[0] = 0;
  cumulative[1] = Score(p);
  const int n = candidates.count + 1;
  for (int i = 0; i < candidates.count; ++i) cumulative[i + 2] = cumulative[i + 1] + Score(candidates.player[i]);
  const float r = u * cumulative[n];
  const int chosen = ReplicatorEntry(cumulative.data(), n, r);
  const int drawn = chosen == 1 ? p : chosen > 1 ? candidates.player[chosen - 2] : 0;
  // A player that draws itself with enough score lives even if Survivor let it die. A draw below
  // minReproduce, or none, leaves that verdict as it was.
  if (chosen > 0 && Score(drawn) >= s.parameters.minReproduce) model = drawn;
}

void ChooseFermi(PopulationStore& s, int p, const CopyCandidates& candidates, ScoreView scores, const float* draws,
                 int& model) {
  const FermiStep step = FermiStepOf(s, p, candidates, draws[0], draws[1], scores);
  // Without a copy Survivor's verdict stays, so a player recorded as not copying may still die.
  if (step.copies) model = step.neighbour;
  RecordDecision(s.run.decisions, p, DecisionOf(step));
}

void ChooseBestStrategy(const PopulationStore& s, int p, const CopyCandidates& candidates, ScoreView Score,
                        int& model) {
  // Groups hold players with equal genomes, each known by its first member; group 0 is the
  // player's own. If p scores 4, an equal candidate 8 and a different one 5, the averages are 6
  // and 5 and p's own group wins.
  std::array<int, kMaxEntries> representative{};
  std::array<float, kMaxEntries> count{}, sum{};
  representative[0] = p;
  count[0] = 1;
  sum[0] = Score(p);
  int groups = 1;
  for (int i = 0; i < candidates.count; ++i) {
    const int q = candidates.player[i];
    int g = 0;
    while (g < groups && GenomeDistance(s, q, representative[g], Current) != 0.0f) ++g;
    if (g == groups) {
      representative[g] = q;
      ++groups;
    }
    // A new group starts from the zeros set above, so founding and joining it take the same step.
    count[g] = count[g] + 1.0f;
    sum[g] = sum[g] + Score(q);
  }
  // Only a positive average can win, and a tie goes to the group founded first, the player's own
  // before all others.
  float best = 0;
  for (int g = 0; g < groups; ++g) {
    const float average = sum[g] / count[g];
    if (average >= s.parameters.minReproduce && average > best) {
      best = average;
      model = representative[g];
    }
  }
}

void Add(CopyCandidates& c, int q) { c.player[c.count++] = q; }

bool Taken(const CopyCandidates& c, int q) {
  return std::find(c.player.begin(), c.player.begin() + c.count, q) != c.player.begin() + c.count;
}

int AbsDiff(int a, int b) { return std::abs(a - b); }

// The candidates with roles counting (Roles) or, with every neighbour pair playing, not: then
// nobody is left out as an entrepreneur. One instance each, so the usual one tests nothing more.
template <bool Roles>
CopyCandidates CandidatesOf(const PopulationStore& s, int p) {
  // An entrepreneur looks at its own neighbour table, where 0 marks an empty slot, and its entries
  // are neither filtered nor checked for repeats. Other players leave out entrepreneurs and take
  // each partner once.
  CopyCandidates c;
  const auto entrepreneur = [&s](int q) { return Roles && IsEntrepreneur(s, Current, q); };
  if (entrepreneur(p)) {
    if (p < static_cast<int>(s.entrepreneurNeighbours.size()))
      for (int slot = 0; slot < kSlotCount; ++slot)
        if (s.entrepreneurNeighbours[p][slot] != 0) Add(c, s.entrepreneurNeighbours[p][slot]);
  } else if (s.settings.neighbourhoodSelected & kSameNeighboursBit) {
    // The partners of the first iteration, as many as the generation's memory holds.
    const GenerationMemory& m = s.memory;
    const int written = std::min(m.neighbours, static_cast<int>(m.meetingsSoFar[p]));
    m.ForEachTablePartner(p, written, [&](int j, int partner) {
      if (partner >= 1 && !m.TableMetBefore(p, j) && !entrepreneur(partner)) Add(c, partner);
    });
  } else {
    const NeighbourLists lists(s);
    uint64_t taken = 0;  // bit q % 64 of every player taken: most players need no search
    // The slots the genome looks at, in increasing order.
    for (uint32_t slots = static_cast<uint32_t>(s.genome[Current][p].neighbourMask) & ((1u << kSlotCount) - 1);
         slots != 0; slots &= slots - 1) {
      const int q = lists(p, std::countr_zero(slots));
      // Numbers 64 apart share a bit, such as 5 and 69: a clear bit proves q is new, while a set
      // one only calls for the search in Taken.
      const uint64_t bit = uint64_t{1} << (q & 63);
      if (entrepreneur(q) || ((taken & bit) && Taken(c, q))) continue;
      Add(c, q);
      taken |= bit;
    }
  }
  return c;
}

}  // namespace

CopyCandidates FindCopyCandidates(const PopulationStore& s, int p) {
  return s.settings.options.allPairs ? CandidatesOf<false>(s, p) : CandidatesOf<true>(s, p);
}

float FermiProbability(float own, float other, float noise) {
  const float x = (own - other) / noise;
  // The differences of a run's pay-offs take few values: each one's probability is worked out
  // once on each thread.
  struct Kept {
    uint32_t x;
    float probability;
    bool known;
  };
  thread_local std::array<Kept, 1024> kept{};
  uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);  // the WebAssembly build's library has no std::bit_cast
  // The product wraps at 32 bits and its top 10 bits give an index 0..1023, the size of the table.
  Kept& k = kept[(bits * 2654435761u) >> 22];
  // Two values that share a place overwrite each other, which costs only a new calculation.
  // `known` is needed because a zeroed entry would match the bits of x = 0 and answer 0 for a tie
  // instead of one half.
  if (!k.known || k.x != bits) k = {bits, 1.0f / (1.0f + FloatExp(x)), true};
  return k.probability;
}

int FermiNeighbour(const CopyCandidates& candidates, float pick) {
  if (candidates.count == 0) return 0;
  // With 4 candidates a pick of 0.5 takes index 2; the bound keeps a pick of 1 on the last one.
  return candidates.player[std::min(static_cast<int>(pick * static_cast<float>(candidates.count)), candidates.count - 1)];
}

FermiStep FermiStepOf(const PopulationStore& s, int p, const CopyCandidates& candidates, float pick, float accept,
                      ScoreView Score) {
  FermiStep step;
  step.own = Score(p);
  step.accept = accept;
  step.neighbour = FermiNeighbour(candidates, pick);
  if (step.neighbour == 0) return step;
  step.other = Score(step.neighbour);
  step.probability = FermiProbability(step.own, step.other, s.parameters.noise);
  // The probability is kept as computed even when the neighbour scores below minReproduce, so a
  // draw below it does not by itself mean a copy.
  step.copies = step.other >= s.parameters.minReproduce && accept < step.probability;
  return step;
}

UpdateDecision DecisionOf(const FermiStep& step) {
  return {step.neighbour, step.own, step.other, step.probability, step.accept, TransitionRule::kFermi, 0, step.copies};
}

int DrawsPerPlayer(TransitionRule rule) {
  return rule == TransitionRule::kReplicatorDynamics || rule == TransitionRule::kDeathBirth ? 1
         : rule == TransitionRule::kFermi                                                   ? 2
                                                                                            : 0;
}

int ChosenModel(PopulationStore& s, int p, TransitionRule rule, const CopyCandidates& candidates, ScoreView scores,
                const float* draws) {
  // The dying player's death is the draw's: no threshold of survival.
  if (rule == TransitionRule::kDeathBirth) return ChooseDeathBirth(s, p, candidates, scores, draws[0]);
  int model = Survivor(s, p, rule, scores);
  if (rule == TransitionRule::kMaxiMax)
    ChooseMaxiMax(s, p, candidates, scores, model);
  else if (rule == TransitionRule::kReplicatorDynamics)
    ChooseReplicator(s, p, candidates, scores, draws[0], model);
  else if (rule == TransitionRule::kFermi)
    ChooseFermi(s, p, candidates, scores, draws, model);
  else
    ChooseBestStrategy(s, p, candidates, scores, model);
  return model;
}

// Searches from both ends at once, so about half of n turns suffice when the sums rise. For 0, 2,
// 5, 10 and r = 6 the first turn finds 5 <= 6 from the top and returns 3. When all sums are 0 it
// returns the last entry, n.
int ReplicatorEntry(const float* cum, int n, float r) {
  for (int i = 1; i <= n; ++i) {
    if (r < cum[i]) return i;
    if (cum[n - i] <= r) return n - i + 1;
  }
  return 0;
}

void ApplyTransitionRule(PopulationStore& s) {
  const TransitionRule rule = s.settings.transitionRule;
  // Under Replicator Dynamics every player draws once, under Fermi twice (the neighbour, then
  // the acceptance), frozen or not, in player order: drawn first, the choices need nothing of
  // one another and go on every thread.
  thread_local std::vector<float> draws;
  draws.clear();
  const int perPlayer = DrawsPerPlayer(rule);
  draws.resize(static_cast<size_t>(perPlayer) * (s.playerCount + 1));
  // Player 0 has a row but uses no draw, so p's draws start at perPlayer * p: under Fermi player 3
  // reads places 6 and 7.
  for (size_t i = perPlayer; i < draws.size(); ++i) draws[i] = Uniform(s.random);
  // The workers need this pointer: `draws` is thread_local, so naming it inside the lambda would
  // reach each worker's own vector.
  const float* const drawn = draws.data();
  const ScoreView scores = GenerationScores(s);
  // Sized before the ranges start, so that each thread writes only its own players' entries and
  // nothing is reallocated.
  StartDecisions(s.run.decisions, s.playerCount, rule);
  // ForEachRange shares work out from twice the grain on, so half the constant makes sharing begin
  // at exactly kPlayersSharedAmongThreads players.
  ForEachRange(s.playerCount, kPlayersSharedAmongThreads / 2, [&s, rule, drawn, perPlayer, scores](int begin, int end) {
    for (int p = begin + 1; p <= end; ++p) {
      // Comes before the frozen test, as frozen players need their snapshot too.
      SnapshotPlayer(s, p);
      if (s.genome[Current][p].searchByte >= kFrozenSearchByte) {
        s.run.modelChoice[p] = -1;
        continue;
      }
      s.run.modelChoice[p] = ChosenModel(s, p, rule, FindCopyCandidates(s, p), scores, drawn + perPlayer * p);
    }
  });
}

float GenomeDistance(const Genome& a, const Genome& b) {
  float sum = static_cast<float>(AbsDiff(SearchTypeBits(a.searchByte), SearchTypeBits(b.searchByte))) / 16.0f * 100.0f;
  sum = sum + static_cast<float>(AbsDiff(Depth(a.searchByte), Depth(b.searchByte))) / 6.0f * 100.0f;
  // A depth difference of 1 gives 16.67, rounded to 17. The smallest nonzero difference is 6.25,
  // so rounding never hides one, and ChooseBestStrategy can test for exactly 0.
  sum = static_cast<float>(RoundHalfEven(sum));
  int whole = 0;  // the remaining differences are whole percentage points
  whole += AbsDiff(LowField(a.senValC), LowField(b.senValC));
  whole += AbsDiff(LowField(a.senValA), LowField(b.senValA));
  whole += AbsDiff(HighField(a.senValC), HighField(b.senValC));
  whole += AbsDiff(HighField(a.senValA), HighField(b.senValA));
  whole += AbsDiff(HighField(a.senValP), HighField(b.senValP));
  for (int ego = 0; ego < 2; ++ego) {
    const ResponsePoints& x = a.ego[ego];
    const ResponsePoints& y = b.ego[ego];
    whole += AbsDiff(x.y0, y.y0) + AbsDiff(x.x1, y.x1) + AbsDiff(x.y1, y.y1) + AbsDiff(x.x2, y.x2) +
             AbsDiff(x.y2, y.y2) + AbsDiff(x.y3, y.y3);
  }
  whole += AbsDiff(LowField(a.uncerCopy), LowField(b.uncerCopy));
  whole += AbsDiff(HighField(a.uncerCopy), HighField(b.uncerCopy));
  whole += AbsDiff((a.uncerCopy & kCopyLookBit) != 0, (b.uncerCopy & kCopyLookBit) != 0) * 100;
  // The divisor counts the components: search type and depth, five sensitivity fields, twelve
  // response points, two uncerCopy fields and one flag.
  return (sum + static_cast<float>(whole)) / 22.0f;
}

}  // namespace zorlan
