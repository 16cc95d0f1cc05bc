/*
 * Checks how ApplyTransitionRule decides, under four rules, which player's strategy a player
 * carries on with. Most tests share a 5 x 5 world in which one player is given neighbours, scores
 * and thresholds, the rule runs, and s.run.modelChoice is read back. Where a rule uses chance, the
 * generator is copied before the run and its draws are replayed in player order. The other tests
 * cover what the rules rest on: the candidates, the search in cumulative scores, the Fermi
 * probability and its recorded decisions, and the genome distance.
 */
#include "engine/transition_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/neighbourhoods.h"

namespace zorlan {
namespace {

constexpr TransitionRule kMaxiMax = TransitionRule::kMaxiMax, kReplicator = TransitionRule::kReplicatorDynamics,
                         kBestStrategy = TransitionRule::kBestStrategy, kFermi = TransitionRule::kFermi;
constexpr int kPlayer = 13;  // the centre of the 5 x 5 world
const std::vector<int> kNeighbours = {7, 8, 9, 12, 14};

// Genomes built with different y0 are different strategies to GenomeDistance, and those with the
// same y0 are one; the best-strategy cases rely on it.
Genome Strategy(uint8_t y0) {
  Genome g;
  g.searchByte = 8 + 2;
  g.ego[0] = g.ego[1] = ResponsePoints{y0, 25, 25, 75, 75, 100};
  g.senValC = 100 * 128 + 100;
  g.functionColour = {10, 20, 30};
  g.bugColour = {1, 1, 1};
  return g;
}

// The outcome of a case: 0 dies, -1 frozen, kSelf keeps, k >= 1 copies the k-th neighbour.
constexpr int kSelf = 100;
// Turns a case's outcome into the value expected in modelChoice: 2 becomes player 8 and kSelf
// becomes 13, while 0 and -1 pass through.
int Expected(int outcome) {
  if (outcome == kSelf) return kPlayer;
  return outcome >= 1 ? kNeighbours[outcome - 1] : outcome;
}

struct RuleCase {
  std::string name;
  float own;
  uint8_t searchByte;
  std::vector<float> neighbours;
  float survive, reproduce;
  int outcome;
};

// A 5 x 5 world of clients that all carry the same strategy, score 0 and look at nobody; a
// test gives kPlayer its neighbours, scores and strategies.
class TransitionRules : public ::testing::Test {
 protected:
  // Also called inside loops, to start each case from a fresh world. It puts the generator back to
  // seed 77, so a test with its own seed must call Seed afterwards.
  void SetUp() override {
    s.worldRows = s.worldColumns = 5;
    s.playerCount = 25;
    AllocatePopulation(s, 25);
    s.neighbourList.assign(26, SlotRow{});  // kept, to be set one by one
    AllocateLattice(s, 25);
    for (int p = 1; p <= 25; ++p) {
      s.genome[Current][p] = Strategy(0);
      s.genome[Current][p].neighbourMask = 0;
    }
    s.settings.neighbourCount = 4;
    s.settings.pairMemoryLength = 1;
    s.settings.meetingsPerGeneration = 4;
    AllocateGenerationMemory(s);
    // 99 is neither a player here nor an outcome, so a choice that the rule failed to write cannot
    // pass for a result.
    s.run.modelChoice.assign(26, 99);
    Seed(s.random, 77);
  }
  // kPlayer looks at the first n of kNeighbours, in slots 0..n-1, which score as given.
  void Around(const std::vector<float>& scores) {
    Genome& g = s.genome[Current][kPlayer];
    for (size_t i = 0; i < scores.size(); ++i) {
      s.neighbourList[kPlayer][i] = kNeighbours[i];
      // Bit i opens slot i. The bits are added to a mask that SetUp cleared, so a second call
      // without SetUp would keep the earlier neighbours.
      g.neighbourMask |= 1 << i;
      Score(kNeighbours[i], scores[i]);
    }
  }
  void Score(int p, float value) { s.memory.Score(p, 1) = value; }
  void Thresholds(float survive, float reproduce) {
    s.parameters.minSurviveGeneration = survive;
    s.parameters.minReproduce = reproduce;
  }
  int Run(TransitionRule rule) {
    s.settings.transitionRule = rule;
    ApplyTransitionRule(s);
    return s.run.modelChoice[kPlayer];
  }
  // Each case from a fresh world: kPlayer's search byte, score and neighbours, the thresholds.
  void ExpectOutcomes(TransitionRule rule, const std::vector<RuleCase>& cases) {
    for (const RuleCase& c : cases) {
      SCOPED_TRACE(c.name);
      SetUp();
      s.genome[Current][kPlayer].searchByte = c.searchByte;
      Score(kPlayer, c.own);
      Around(c.neighbours);
      Thresholds(c.survive, c.reproduce);
      EXPECT_EQ(Run(rule), Expected(c.outcome));
    }
  }
  PopulationStore s;
};

// A neighbour must reach minReproduce to be eligible and score more than the player to be copied.
// A player that copies nobody and is below the survival threshold lives only if it reaches
// minReproduce: 0.5 against a threshold of 1 lives with reproduce at 0.4 and dies with 0.6. An
// empty cell, search byte 25, must reach minReproduce in any case, so at 0 it dies when that is
// 0.5.
TEST_F(TransitionRules, MaxiMaxCopiesTheStrictlyBestEligibleNeighbour) {
  const std::vector<RuleCase> cases = {
      {"tie with the best neighbour keeps own", 2, 10, {1, 2}, 0, 0, kSelf},
      {"tie between neighbours goes to the first", 1, 10, {3, 2, 3}, 0, 0, 1},
      {"the best neighbour wins", 1, 10, {2, 3, 0}, 0, 0, 2},
      {"a neighbour below reproduce is not copied", 1, 10, {5}, 0, 6, kSelf},
      {"negative score dies", -1, 10, {-2}, 0, 0, 0},
      {"negative score reborn as a better neighbour", -1, 10, {0.5f}, 0, 0, 1},
      {"below survive but able to reproduce lives", 0.5f, 10, {}, 1, 0.4f, kSelf},
      {"below survive and reproduce dies", 0.5f, 10, {}, 1, 0.6f, 0},
      {"empty cell scoring 0 keeps itself", 0, 25, {0, 0}, 0, 0, kSelf},
      {"empty cell taken over by a better neighbour", 0, 25, {0, 0.5f}, 0, 0, 2},
      {"empty cell below reproduce dies", 0, 25, {0.2f}, 0, 0.5f, 0},
      {"blank type 24 is no empty cell", 0, 24, {}, 0, 0.1f, kSelf},
  };
  ExpectOutcomes(kMaxiMax, cases);
}

// With scores {0, 5, 0} around a score of 0, the second neighbour owns the whole range from 0 to
// 5; with all scores 0 the range is empty and the last entry is taken. In the cases that end in
// death no entry reaches minReproduce, so it does not matter which one is drawn.
TEST_F(TransitionRules, ReplicatorCasesThatDoNotDependOnTheDraw) {
  const std::vector<RuleCase> cases = {
      {"all scores 0 pick the last entry", 0, 10, {0, 0, 0}, 0, 0, 3},
      {"the only positive score is picked", 0, 10, {0, 5, 0}, 0, 0, 2},
      {"negative score dies", -1, 10, {-1}, 0, 0, 0},
      {"below survive without a model dies", 0.5f, 10, {0.5f}, 1, 1, 0},
      {"empty cell dies unless someone can be copied", 0, 25, {0.5f}, 0, 1, 0},
      {"empty cell next to a positive score copies it", 0, 25, {2}, 0, 0, 1},
      {"blank type 24 survives", 0.5f, 24, {}, 0, 1, kSelf},
  };
  ExpectOutcomes(kReplicator, cases);
}

// kPlayer's draw is the kPlayer-th: every player before it draws once.
float DrawOfPlayer(Random random) {
  // The generator comes in by value, so looking ahead leaves the caller's own unmoved. The 12
  // draws skipped are those of players 1 to 12.
  for (int p = 1; p < kPlayer; ++p) Uniform(random);
  return Uniform(random);
}

TEST_F(TransitionRules, ReplicatorPicksInProportionToTheScores) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SetUp();
    Seed(s.random, seed);
    Score(kPlayer, 1);
    Around({1, 2});
    // Read before Run moves the generator on. The scores 1, 1 and 2 sum to 4, so a draw of 0.3
    // gives r = 1.2, which lies between 1 and 2 and picks player 7; player 8 owns half of the
    // range.
    const float r = DrawOfPlayer(s.random) * 4.0f;  // cum = 1, 2, 4
    const int expected = r < 1 ? kPlayer : r < 2 ? kNeighbours[0] : kNeighbours[1];
    SCOPED_TRACE(r);
    EXPECT_EQ(Run(kReplicator), expected);
  }
}

TEST_F(TransitionRules, ReplicatorLetsAnEmptyCellDrawItself) {
  // cum = 0, -1: a draw above 0 gives r < cum[1], entry 1, the cell itself, scoring 0 >= 0.
  s.genome[Current][kPlayer].searchByte = kEmptyCellByte;
  Around({-1});
  // A draw of exactly 0 would make r 0, which is not below cum[1] = 0, and the reasoning above
  // would not hold.
  ASSERT_GT(DrawOfPlayer(s.random), 0.0f);
  EXPECT_EQ(Run(kReplicator), kPlayer);
}

// The sums start with a 0 that belongs to no entry, so entries count from 1. With rising sums,
// entry e spans cum[e - 1] up to but not including cum[e]: in {0, 1, 3, 6}, r = 1.0 gives entry 2.
// Negative scores make the sums fall, and the result can then be 0, for no entry.
TEST(ReplicatorEntry, SearchesFromBothEnds) {
  struct Case { std::vector<float> cum; float r; int entry; };
  const std::vector<Case> cases = {
      {{0, 1, 3, 6}, 0.5f, 1}, {{0, 1, 3, 6}, 1.0f, 2}, {{0, 1, 3, 6}, 5.9f, 3},
      {{0, 0, 0, 0}, 0.0f, 3}, {{0, 0, 5, 5}, 2.0f, 2},
      {{0, -2}, -1.0f, 0},  // negative sums: no test succeeds
      {{0, -1, -3}, -1.5f, 1}, {{0, -1, -3}, 0.0f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    EXPECT_EQ(ReplicatorEntry(c.cum.data(), static_cast<int>(c.cum.size()) - 1, c.r), c.entry);
  }
}

// Players with the same strategy form one group, judged by its average, and the player's own score
// counts in its own group: 1 with a neighbour at 5 averages 3 and beats 2.5. A winning group is
// copied through its first member, not its best: 4 and 5 average 4.5 and name the second
// neighbour, not the third.
TEST_F(TransitionRules, BestStrategyCopiesTheBestAveragingStrategy) {
  struct Case {
    std::string name;
    float own;
    std::vector<float> neighbours;
    std::vector<uint8_t> strategies;  // y0 of each neighbour's strategy; kPlayer's is 0
    float reproduce;
    int outcome;
  };
  const std::vector<Case> cases = {
      {"a group of scores 1, 2 and 3 averages 2", 1.5f, {1, 2, 3}, {9, 9, 9}, 0, 1},
      {"a better own score keeps own", 2.5f, {1, 2, 3}, {9, 9, 9}, 0, kSelf},
      {"a tie with the own group keeps own", 2, {1, 2, 3}, {9, 9, 9}, 0, kSelf},
      {"a neighbour of the own strategy joins its group", 1, {5, 2.5f}, {0, 9}, 0, kSelf},
      {"the group is represented by its first member", 0, {1, 4, 5, 4}, {7, 9, 9, 7}, 0, 2},
      {"an average below reproduce is not copied", 1, {2, 2}, {9, 9}, 2.5f, kSelf},
      {"no positive average: a negative score dies", -1, {0, 0}, {9, 5}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Score(kPlayer, c.own);
    Around(c.neighbours);
    for (size_t i = 0; i < c.strategies.size(); ++i) {
      // Assigning a whole genome overwrites the mask too, so the old one is put back and the
      // neighbour still looks at nobody.
      const int16_t mask = static_cast<int16_t>(s.genome[Current][kNeighbours[i]].neighbourMask);
      s.genome[Current][kNeighbours[i]] = Strategy(c.strategies[i]);
      s.genome[Current][kNeighbours[i]].neighbourMask = mask;
    }
    Thresholds(0, c.reproduce);
    EXPECT_EQ(Run(kBestStrategy), Expected(c.outcome));
  }
}

TEST_F(TransitionRules, FrozenPlayersAreNeverReplacedAndTheDrawingRulesStillDrawForThem) {
  for (TransitionRule rule : {kMaxiMax, kReplicator, kBestStrategy, kFermi}) {
    SCOPED_TRACE(RowOf(rule).caption);
    SetUp();
    // Player 25 gets the frozen byte plus 7: the low bits must not stop a player from being
    // frozen.
    for (int p : {1, kPlayer, 25}) s.genome[Current][p].searchByte = kFrozenSearchByte + (p == 25 ? 7 : 0);
    Score(kPlayer, -5);
    Around({10, 20});
    Random expectedDraws = s.random;
    const int draws = rule == kReplicator ? 1 : rule == kFermi ? 2 : 0;
    // Stands where 25 players' draws leave the generator: 25 numbers on for the replicator, 50 for
    // Fermi, none for the others. If frozen players were skipped, the players after them would get
    // other numbers.
    for (int p = 1; p <= 25 * draws; ++p) Uniform(expectedDraws);
    Run(rule);
    for (int p : {1, kPlayer, 25}) EXPECT_EQ(s.run.modelChoice[p], -1);
    EXPECT_EQ(s.random, expectedDraws);
  }
}

// Previous starts with a y0 of 1 to 25 against 0 in Current, so the genomes can be equal
// afterwards only if the rule copied them.
TEST_F(TransitionRules, SnapshotsEveryPlayerBeforeChoosing) {
  for (int p = 1; p <= 25; ++p) {
    s.genome[Previous][p] = Strategy(static_cast<uint8_t>(p));
    s.genome[Current][p].searchByte = static_cast<uint8_t>(p % 2 ? 10 : 40);
  }
  s.entrepreneurFlag[Current][kPlayer] = 1;
  s.entrepreneurFlag[Current][3] = 1;
  Run(kMaxiMax);
  for (int p = 1; p <= 25; ++p) {
    EXPECT_EQ(s.genome[Previous][p], s.genome[Current][p]) << p;
    EXPECT_EQ(s.entrepreneurFlag[Previous][p], s.entrepreneurFlag[Current][p]) << p;
  }
}

std::vector<int> Players(const CopyCandidates& c) { return {c.player.begin(), c.player.begin() + c.count}; }

// Slot 1 is closed by the mask, slot 3 repeats 7 and slot 4 holds an entrepreneur, so these drop
// out. Player 8 still comes in through slot 7, because a closed slot does not count as having seen
// it. Bit 26 lies beyond the neighbour slots and must add nobody.
TEST_F(TransitionRules, ClientsLookAtMaskedSlotsSkippingEntrepreneursAndRepeats) {
  const std::array<int, 8> lists = {7, 8, 9, 7, 14, 19, 18, 8};
  for (size_t k = 0; k < lists.size(); ++k) s.neighbourList[kPlayer][k] = lists[k];
  s.neighbourList[kPlayer][23] = 3;
  s.genome[Current][kPlayer].neighbourMask = 0b11111101 | 1 << 23 | 1 << 26;
  s.entrepreneurFlag[Current][14] = 1;
  EXPECT_EQ(Players(FindCopyCandidates(s, kPlayer)), (std::vector<int>{7, 9, 19, 18, 8, 3}));
}

// Lattice slots 0, 2 and 13 give 3, 15 and 21; slot 24 holds the player itself and is no
// candidate. The open mask, the listed neighbour 8 and the same-neighbours bit must make no
// difference.
TEST_F(TransitionRules, EntrepreneursLookOnlyAtTheirLatticeNeighbours) {
  s.entrepreneurFlag[Current][kPlayer] = 1;
  s.entrepreneurNeighbours[kPlayer][0] = 3;
  s.entrepreneurNeighbours[kPlayer][2] = 15;
  s.entrepreneurNeighbours[kPlayer][13] = 21;
  s.entrepreneurNeighbours[kPlayer][24] = kPlayer;
  s.neighbourList[kPlayer][1] = 8;
  s.genome[Current][kPlayer].neighbourMask = 0xFFFFFF;
  s.settings.neighbourhoodSelected = 2 | kSameNeighboursBit;
  EXPECT_EQ(Players(FindCopyCandidates(s, kPlayer)), (std::vector<int>{3, 15, 21}));
}

// The bit replaces the masked list with the recorded partners: 8, then 8 again, which is dropped
// as a repeat, then 14, an entrepreneur whom a client passes over, then 19. Without the bit, slot
// 0 gives 7.
TEST_F(TransitionRules, SameNeighboursOptionUsesThePartnersOfTheFirstIteration) {
  const std::array<TableEntry, 4> partners = {{{8}, {8, 0, 0, true}, {14}, {19}}};  // 8 met again
  for (int j = 1; j <= 4; ++j) s.memory.KeptMeeting(kPlayer, j) = partners[j - 1];
  s.memory.meetingsSoFar[kPlayer] = 4;  // the first iteration's four meetings
  s.entrepreneurFlag[Current][14] = 1;
  s.neighbourList[kPlayer][0] = 7;
  s.genome[Current][kPlayer].neighbourMask = 1;
  s.settings.neighbourhoodSelected = 18 | kSameNeighboursBit;
  EXPECT_EQ(Players(FindCopyCandidates(s, kPlayer)), (std::vector<int>{8, 19}));
  s.settings.neighbourhoodSelected = 18;
  EXPECT_EQ(Players(FindCopyCandidates(s, kPlayer)), (std::vector<int>{7}));
}

// With allPairs on, entrepreneur 13 uses the masked list instead of its lattice, and entrepreneur
// 14 is no longer passed over. Repeats still drop out: 7, 14, 9, 7 becomes 7, 14, 9.
TEST_F(TransitionRules, WithEveryPairPlayingEntrepreneursAndClientsCopyAlike) {
  s.settings.options.allPairs = true;
  s.entrepreneurFlag[Current][kPlayer] = 1;
  s.entrepreneurFlag[Current][14] = 1;
  s.entrepreneurNeighbours[kPlayer][0] = 3;
  const std::array<int, 4> lists = {7, 14, 9, 7};
  for (size_t k = 0; k < lists.size(); ++k) s.neighbourList[kPlayer][k] = lists[k];
  s.genome[Current][kPlayer].neighbourMask = 0b1111;
  EXPECT_EQ(Players(FindCopyCandidates(s, kPlayer)), (std::vector<int>{7, 14, 9})) << "masked slots, not the lattice";
  const std::array<TableEntry, 4> partners = {{{14}, {14, 0, 0, true}, {8}, {19}}};
  for (int j = 1; j <= 4; ++j) s.memory.KeptMeeting(kPlayer, j) = partners[j - 1];
  s.memory.meetingsSoFar[kPlayer] = 4;
  s.settings.neighbourhoodSelected = 18 | kSameNeighboursBit;
  EXPECT_EQ(Players(FindCopyCandidates(s, kPlayer)), (std::vector<int>{14, 8, 19})) << "the partners, entrepreneurs too";
}

// The difference is divided by the noise: 3.5 against 3 at noise 2 gives 0.25 and a probability of
// about 0.44. Scores 100 apart at noise 0.1 give an exponent of 1000, whose power overflows even a
// double, and must still end in 0 or 1.
TEST(FermiProbability, IsOneHalfForATieAndFollowsThePayOffDifference) {
  const struct {
    float own, other, noise;
    double expected;  // 1 / (1 + e^((own - other) / noise)) in double
  } cases[] = {
      {1, 1, 0.1f, 0.5},
      {0, 0, 1e-30f, 0.5},
      {1, 1.1f, 0.1f, 1 / (1 + std::exp(-1.0))},
      {2, 1, 0.1f, 1 / (1 + std::exp(10.0))},
      {1, 2, 0.5f, 1 / (1 + std::exp(-2.0))},
      {3.5f, 3, 2, 1 / (1 + std::exp(0.25))},
      {100, 0, 0.1f, 0},    // e^1000: no chance
      {0, 100, 0.1f, 1},    // e^-1000: certain
  };
  for (const auto& c : cases) {
    const float p = FermiProbability(c.own, c.other, c.noise);
    EXPECT_NEAR(p, c.expected, 2e-7 + 1e-6 * c.expected) << c.own << " vs " << c.other << " K " << c.noise;
    EXPECT_GE(p, 0.0f);
    EXPECT_LE(p, 1.0f);
  }
}

// Fixed draws: which candidate the pick names, the probability, and the copy when the
// acceptance falls below it.
TEST_F(TransitionRules, FermiDrawsOneCandidateAndCopiesItWithTheFermiProbability) {
  // The pick is scaled by the number of candidates: 0.5 * 4 = 2 names the third, and 0.99999994,
  // the largest float below 1, still names the fourth. Own 1 against 1.1 at noise 0.1 gives about
  // 0.731, so 0.72 copies and 0.74 does not. The draw must be strictly below the probability, so a
  // tie refuses 0.5.
  const struct {
    const char* name;
    float own;
    std::vector<float> neighbours;
    float pick, accept, noise, reproduce;
    int drawn;  // 1-based neighbour, 0 none
    bool copies;
  } cases[] = {
      {"the first quarter picks the first of four", 1, {2, 0, 0, 0}, 0.0f, 0.5f, 0.1f, 0, 1, true},
      {"the pick scales to the candidates", 1, {0, 0, 2, 0}, 0.5f, 0.9f, 0.1f, 0, 3, true},
      {"the last draw picks the last", 1, {0, 0, 0, 2}, 0.99999994f, 0.1f, 0.1f, 0, 4, true},
      {"a better neighbour: copied unless the draw is above p", 1, {1.1f}, 0.0f, 0.74f, 0.1f, 0, 1, false},
      {"a better neighbour: copied below p", 1, {1.1f}, 0.0f, 0.72f, 0.1f, 0, 1, true},
      {"a worse neighbour is copied rarely", 1.2f, {1}, 0.0f, 0.11f, 0.1f, 0, 1, true},
      {"a tie copies below one half", 1, {1}, 0.0f, 0.4999f, 0.1f, 0, 1, true},
      {"a tie does not copy at one half", 1, {1}, 0.0f, 0.5f, 0.1f, 0, 1, false},
      {"a model below reproduce is not copied", 1, {2}, 0.0f, 0.0f, 0.1f, 2.5f, 1, false},
      {"no candidates: nothing drawn", 1, {}, 0.3f, 0.0f, 0.1f, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Score(kPlayer, c.own);
    Around(c.neighbours);
    Thresholds(0, c.reproduce);
    s.parameters.noise = c.noise;
    const FermiStep step = FermiStepOf(s, kPlayer, FindCopyCandidates(s, kPlayer), c.pick, c.accept);
    EXPECT_EQ(step.neighbour, c.drawn ? kNeighbours[c.drawn - 1] : 0);
    // The probability is filled in even where the copy is refused; with nobody drawn there is no
    // score to index.
    if (c.drawn) {
      EXPECT_EQ(step.probability, FermiProbability(c.own, c.neighbours[c.drawn - 1], c.noise));
    }
    EXPECT_EQ(step.copies, c.copies);
  }
}

// Every player draws its pick and its acceptance in player order; the rule copies by them.
TEST_F(TransitionRules, FermiTakesTwoDrawsPerPlayerInPlayerOrder) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SetUp();
    Seed(s.random, seed);
    Score(kPlayer, 1);
    Around({1.05f, 0.9f, 1.3f});
    Random replay = s.random;
    // Skips two draws for each of the 12 players before kPlayer, so pick and accept are the 25th
    // and 26th. Separate declarators fix their order; as two function arguments the order would be
    // left open.
    for (int p = 1; p < kPlayer; ++p) Uniform(replay), Uniform(replay);
    const float pick = Uniform(replay), accept = Uniform(replay);
    const FermiStep step = FermiStepOf(s, kPlayer, FindCopyCandidates(s, kPlayer), pick, accept);
    SCOPED_TRACE(pick);
    EXPECT_EQ(Run(kFermi), step.copies ? step.neighbour : kPlayer);
    EXPECT_EQ(s.genome[Previous][kPlayer], s.genome[Current][kPlayer]) << "snapshot taken";
    UpdateDecision expected = DecisionOf(step);
    expected.updates = 1;
    EXPECT_EQ(s.run.decisions.at(kPlayer), expected);
  }
}

// Fermi keeps every player's decision as its step made it: the neighbour, both scores, the
// probability, the acceptance and the copy; a frozen player is not updated. The other rules
// keep nothing, also after a generation under Fermi.
TEST_F(TransitionRules, FermiKeepsTheDecisionOfEveryPlayerAndTheOtherRulesNone) {
  Score(kPlayer, 1);
  Around({1.05f, 0.9f, 1.3f});
  s.genome[Current][3].searchByte = kFrozenSearchByte;
  s.parameters.noise = 0.2f;
  Random replay = s.random;
  Run(kFermi);
  ASSERT_EQ(s.run.decisions.size(), 26u);
  for (int p = 1; p <= 25; ++p) {
    SCOPED_TRACE(p);
    // Drawn before the frozen player is sorted out, because it uses up two numbers as well; below
    // the branch, the draws of players 4 to 25 would shift.
    const float pick = Uniform(replay), accept = Uniform(replay);
    const UpdateDecision& d = s.run.decisions[p];
    if (p == 3) {
      EXPECT_EQ(d.updates, 0) << "frozen";
      EXPECT_EQ(d.rule, kFermi);
      EXPECT_EQ(d.neighbour, 0);
      continue;
    }
    const FermiStep step = FermiStepOf(s, p, FindCopyCandidates(s, p), pick, accept);
    EXPECT_EQ(d.updates, 1);
    EXPECT_EQ(d.rule, kFermi);
    EXPECT_EQ(d.neighbour, step.neighbour);
    EXPECT_EQ(d.own, s.memory.Score(p, 1));
    // A player without candidates has zeros for the neighbour, its score and the probability, but
    // its acceptance draw is still kept.
    EXPECT_EQ(d.other, step.neighbour ? s.memory.Score(step.neighbour, 1) : 0.0f);
    EXPECT_EQ(d.probability, step.neighbour ? FermiProbability(d.own, d.other, 0.2f) : 0.0f);
    EXPECT_EQ(d.draw, accept);
    EXPECT_EQ(d.copied, s.run.modelChoice[p] == step.neighbour && step.neighbour != 0);
  }
  EXPECT_NE(s.run.decisions[kPlayer].neighbour, 0) << "kPlayer has candidates";
  for (TransitionRule other : {kMaxiMax, kReplicator, kBestStrategy}) {
    // Fermi runs again each time so that there are decisions for the other rule to drop. The
    // capacity check tells a release of the memory from a mere clear, which would keep the buffer.
    Run(kFermi);
    Run(other);
    EXPECT_TRUE(s.run.decisions.empty());
    EXPECT_EQ(s.run.decisions.capacity(), 0u) << "its memory given back";
  }
}

// 300 updates of one player must stop the count at 255; an eight-bit count that wrapped would read
// 44. The other fields follow the last one, k = 300: draw 0.3 and, as 300 is even, copied.
TEST(UpdateDecisions, AreCountedForEachUpdateUpTo255) {
  std::vector<UpdateDecision> decisions;
  StartDecisions(decisions, 3, kFermi);
  ASSERT_EQ(decisions.size(), 4u);
  for (int k = 1; k <= 300; ++k) RecordDecision(decisions, 2, {7, 1, 2, 0.25f, static_cast<float>(k) / 1000, kFermi, 0, k % 2 == 0});
  EXPECT_EQ(decisions[2].updates, 255);
  EXPECT_EQ(decisions[2].draw, 0.3f) << "the latest update";
  EXPECT_TRUE(decisions[2].copied);
  RecordDecision(decisions, 1, {});
  EXPECT_EQ(decisions[1].updates, 1);
  // A player not yet updated holds default values apart from the rule, which StartDecisions fills
  // in.
  UpdateDecision never;
  never.rule = kFermi;
  EXPECT_EQ(decisions[3], never) << "never updated";
  StartDecisions(decisions, 3, kFermi);
  EXPECT_EQ(decisions[2], never) << "a new generation's update";
  StartDecisions(decisions, 3, kMaxiMax);
  EXPECT_TRUE(decisions.empty());
}

// Absolute differences are added up and divided by 22. The search byte is scaled first: types 8
// apart count 50, 16 apart 100, and one step of depth 17 after rounding. One point in each of the
// twelve ego values gives 12 / 22.
TEST(GenomeDistance, AveragesTheTwentyTwoComparedComponents) {
  struct Case {
    std::string name;
    void (*change)(Genome&);
    float distance;
  };
  const std::vector<Case> cases = {
      {"identical", [](Genome&) {}, 0},
      {"search type 8 apart", [](Genome& g) { g.searchByte += 8; }, 50.0f / 22},
      {"depth 1 apart, rounded", [](Genome& g) { g.searchByte += 1; }, 17.0f / 22},
      {"type and depth rounded together", [](Genome& g) { g.searchByte = 16 + 3; }, 67.0f / 22},
      {"type 24 against 8", [](Genome& g) { g.searchByte = 24 + 2; }, 100.0f / 22},
      {"anchor bit is not compared", [](Genome& g) { g.searchByte += 32; }, 0},
      {"SenIC", [](Genome& g) { g.senValC -= 3; }, 3.0f / 22},
      {"SenIA", [](Genome& g) { g.senValA += 2; }, 2.0f / 22},
      {"SenIP is not compared", [](Genome& g) { g.senValP += 7; }, 0},
      {"ValIC", [](Genome& g) { g.senValC -= 128 * 4; }, 4.0f / 22},
      {"ValIA", [](Genome& g) { g.senValA += 128 * 5; }, 5.0f / 22},
      {"ValIP", [](Genome& g) { g.senValP += 128 * 6; }, 6.0f / 22},
      {"ego 0 y0", [](Genome& g) { g.ego[0].y0 += 1; }, 1.0f / 22},
      {"ego 0 x2", [](Genome& g) { g.ego[0].x2 += 2; }, 2.0f / 22},
      {"ego 1 y3", [](Genome& g) { g.ego[1].y3 -= 9; }, 9.0f / 22},
      {"every point of both egos", [](Genome& g) { for (auto& e : g.ego) for (uint8_t* v : {&e.y0, &e.x1, &e.y1, &e.x2, &e.y2, &e.y3}) *v += 1; }, 12.0f / 22},
      {"UncerCi", [](Genome& g) { g.uncerCopy += 10; }, 10.0f / 22},
      {"UncerEi", [](Genome& g) { g.uncerCopy += 128 * 11; }, 11.0f / 22},
      {"CopyLook", [](Genome& g) { g.uncerCopy += kCopyLookBit; }, 100.0f / 22},
      {"flags, mask and colours are not compared", [](Genome& g) { g.irregularBits = 3; g.neighbourMask = 5; g.functionColour = {1, 2, 3}; g.bugColour = {4, 5, 6}; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Genome a = Strategy(50);
    Genome b = a;
    c.change(b);
    EXPECT_FLOAT_EQ(GenomeDistance(a, b), c.distance);
    EXPECT_EQ(GenomeDistance(a, b), GenomeDistance(b, a));
  }
}

}  // namespace
}  // namespace zorlan
