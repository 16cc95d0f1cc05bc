// Players updating one at a time in random order, on pay-offs played afresh.
#include "engine/sequential_generation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/cooperation_samples.h"
#include "engine/death_birth.h"
#include "engine/fresh_payoff.h"
#include "engine/generation.h"
#include "engine/option_changes.h"
#include "engine/run_control.h"
#include "engine/transition_rules.h"
#include "engine/update_decision.h"
#include "engine/worker_pool.h"
#include "games/game_analysis.h"
#include "strategies/fills.h"
#include "tests/engine/test_world.h"

namespace zorlan {
namespace {

constexpr int kUD = 2, kUC = 3, kTitForTat = 4;  // library entries
constexpr int kVonNeumann = 0, kMoore = 2;        // neighbourhood types
constexpr float kB = 1.5f;                        // T of the hand-made worlds: R = 1, T = b, S = P = 0

// A plain 5 x 5 torus, every neighbour pair playing once, R = 1, T = b, S = P = 0, pay-offs
// totalled, copies among the partners; cells "C" cooperate (UC), "D" defect (UD), row by row.
PopulationStore HandMade(const std::string& cells, TransitionRule rule, uint32_t seed = 1) {
  PopulationStore s = StartUpStore(seed);
  EXPECT_TRUE(CreatePlainWorld(s, {5, 5}, kNoObservers));
  std::vector<int> entries(26, kUD);
  for (int p = 1; p <= 25; ++p) entries[p] = cells[p - 1] == 'C' ? kUC : kUD;
  FillByEntries(s, entries);
  SetEntries(s.matrix, kB, kB, 1, 1, 0, 0, 0, 0);
  DeriveGameAnalysis(s);
  ChooseRule(s, rule);
  ChooseSum(s, PayoffSumMode::kTotal);
  s.settings.options.mutationsOn = false;
  s.settings.options.allPairs = true;
  s.settings.options.selfPlay = false;
  s.settings.options.sequentialUpdating = true;
  SetSameNeighbours(s, true);
  ChooseNeighbourhood(s, kVonNeumann, 1, 1);
  StartGenerationMemory(s);
  return s;
}

bool Cooperates(const PopulationStore& s, int p) { return s.genome[Current][p].ego[0].y3 != 0; }

// What p earns by hand: 1 from each cooperating neighbour when it cooperates, b when it defects.
float HandPayoff(const PopulationStore& s, int p) {
  const int r = (p - 1) / 5, c = (p - 1) % 5;
  const int around[4] = {((r + 4) % 5) * 5 + c + 1, r * 5 + (c + 1) % 5 + 1, ((r + 1) % 5) * 5 + c + 1,
                         r * 5 + (c + 4) % 5 + 1};
  float total = 0;
  for (int q : around)
    if (Cooperates(s, q)) total += Cooperates(s, p) ? 1.0f : kB;
  return total;
}

// The draws the generator of s will make next.
std::vector<float> NextDraws(const PopulationStore& s, int count) {
  Random copy = s.random;
  std::vector<float> draws;
  for (int i = 0; i < count; ++i) draws.push_back(Uniform(copy));
  return draws;
}

int PlayerOf(float u) { return static_cast<int>(u * 25.0f) + 1; }

const std::string kCross =
    "DDDDD"
    "DDCDD"
    "DCCCD"
    "DDCDD"
    "DDDDD";

TEST(FreshPayoff, OfFlatPlayersIsWhatAGenerationPaysThem) {
  // Nobody can be copied (MinReproduce above every score), so a generation leaves every genome
  // and its scores are the fresh ones.
  struct Case {
    bool allPairs, selfPlay;
    int type, iterations;
    PayoffSumMode sum;
  };
  for (const Case c : {Case{true, false, kVonNeumann, 1, PayoffSumMode::kTotal},
                       Case{true, true, kMoore, 2, PayoffSumMode::kPerMovePlayed},
                       Case{false, false, kMoore, 3, PayoffSumMode::kPerNeighbour},
                       Case{false, true, 3, 2, PayoffSumMode::kPerMovePlayed}}) {
    SCOPED_TRACE(c.type * 10 + c.iterations);
    PopulationStore s = CreatedWorld(7, {4, 3, 1, 2});
    std::mt19937 coin(3);
    std::vector<int> entries(s.playerCount + 1);
    for (int p = 1; p <= s.playerCount; ++p) entries[p] = coin() & 1 ? kUC : kUD;
    FillByEntries(s, entries);
    ChooseRule(s, TransitionRule::kMaxiMax);
    ChooseSum(s, c.sum);
    s.settings.options.allPairs = c.allPairs;
    s.settings.options.selfPlay = c.selfPlay;
    s.settings.options.mutationsOn = false;
    s.parameters.minReproduce = 50;
    ChooseNeighbourhood(s, c.type, 1, c.iterations);
    RunGenerations(s, 1, kNoObservers);
    FreshPayoffs fresh(s);
    for (int p = 1; p <= s.playerCount; ++p) ASSERT_EQ(fresh.Score(s, p), s.memory.Score(p, 1)) << p;
  }
}

TEST(FreshPayoff, ShortcutOfFlatPlayersGivesTheBitsOfMeetingsPlayedOut) {
  struct Case {
    bool allPairs, selfPlay, successive;
    int type, iterations;
    float surviveToday;
  };
  for (const Case c : {Case{true, false, false, kVonNeumann, 1, 0}, Case{true, true, false, kMoore, 3, 0.5f},
                       Case{false, false, true, kMoore, 2, 0}, Case{false, true, false, 13, 2, 1.5f}}) {
    SCOPED_TRACE(c.type * 10 + c.iterations);
    PopulationStore s = CreatedWorld(11, {4, 4, 1, 1});
    SelectGame(s, 4);
    DeriveGameAnalysis(s);
    std::mt19937 pick(5);
    std::vector<int> entries(s.playerCount + 1);
    for (int p = 1; p <= s.playerCount; ++p) entries[p] = std::vector<int>{kUC, kUD, kUD, kTitForTat}[pick() % 4];
    FillByEntries(s, entries);
    s.settings.options.allPairs = c.allPairs;
    s.settings.options.selfPlay = c.selfPlay;
    s.settings.options.successiveMoves = c.successive;
    s.parameters.minSurviveToday = c.surviveToday;
    ChooseNeighbourhood(s, c.type, 2, c.iterations);
    StartGenerationMemory(s);
    FreshPayoffs shortcut(s), playedOut(s, false);
    const int room = s.memory.meetings;
    std::vector<SumPair> sums[2] = {std::vector<SumPair>(room + 1), std::vector<SumPair>(room + 1)};
    std::vector<MoveEntry> moves[2] = {std::vector<MoveEntry>(room), std::vector<MoveEntry>(room)};
    for (int p = 1; p <= s.playerCount; ++p) {
      const FreshHistory a{sums[0].data(), moves[0].data()}, b{sums[1].data(), moves[1].data()};
      const FreshPlay x = shortcut.Play(s, p, &a), y = playedOut.Play(s, p, &b);
      ASSERT_EQ(std::bit_cast<uint32_t>(x.total), std::bit_cast<uint32_t>(y.total)) << p;
      ASSERT_EQ(std::bit_cast<uint32_t>(x.score), std::bit_cast<uint32_t>(y.score)) << p;
      ASSERT_EQ(x.moves, y.moves) << p;
      ASSERT_EQ(x.selfGames, y.selfGames) << p;
      for (int n = 0; n <= x.moves; ++n) ASSERT_EQ(sums[0][n], sums[1][n]) << p << " move " << n;
      for (int n = 0; n < x.moves; ++n) ASSERT_EQ(moves[0][n], moves[1][n]) << p << " move " << n;
    }
  }
}

TEST(FreshPayoff, FollowsTheNeighboursAsTheyAreNow) {
  PopulationStore s = HandMade(kCross, TransitionRule::kFermi);
  FreshPayoffs fresh(s);
  for (int p = 1; p <= 25; ++p) ASSERT_EQ(fresh.Score(s, p), HandPayoff(s, p)) << p;
  // The centre turns defector: it and its partners earn anew, the others as before.
  CopyGenome(s, 1, 13, true, Current);
  fresh.Changed(s, 13);
  for (int p = 1; p <= 25; ++p) ASSERT_EQ(fresh.Score(s, p), HandPayoff(s, p)) << p;
  EXPECT_EQ(fresh.Score(s, 8), 0.0f);
  EXPECT_EQ(FreshPayoff(s, 7), 2 * kB);  // beside two cooperators
}

// An elementary step of the Fermi rule: the player drawn, the neighbour drawn among its four
// partners, the Fermi probability of their fresh pay-offs, and the copy when the acceptance
// falls below it.
TEST(SequentialFermi, DrawsAPlayerAndANeighbourAndCopiesWithTheFermiProbability) {
  int copies = 0, kept = 0;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    PopulationStore s = HandMade(kCross, TransitionRule::kFermi, seed);
    s.parameters.noise = 0.5f;
    Seed(s.random, seed);
    StartDecisions(s.run.decisions, 25, TransitionRule::kFermi);
    FreshPayoffs fresh(s);
    const std::vector<float> u = NextDraws(s, 3);
    Random after = s.random;
    for (int i = 0; i < 3; ++i) Uniform(after);
    const int x = PlayerOf(u[0]);
    const CopyCandidates candidates = FindCopyCandidates(s, x);
    ASSERT_EQ(candidates.count, 0) << "the memory holds no partners before a generation";
    // The partners of the first iteration, as the generation's table gives them.
    const FreshMeetings meetings = fresh.MeetingsOf(s, x);
    ASSERT_EQ(meetings.count, 4);
    s.memory.meetingsSoFar[x] = 4;
    for (int j = 0; j < 4; ++j) s.memory.KeptMeeting(x, j + 1) = {meetings.meeting[j].partner, 1, 1, false};
    const int y = meetings.meeting[static_cast<int>(u[1] * 4.0f)].partner;
    const float px = HandPayoff(s, x), py = HandPayoff(s, y);
    const float probability = 1.0f / (1.0f + std::exp((px - py) / 0.5f));
    const bool copiesY = u[2] < probability;
    const Genome ys = s.genome[Current][y];
    const Genome xs = s.genome[Current][x];
    // The same step from its draws made beforehand, as a generation without mutations plays it.
    PopulationStore predrawn = s;
    FreshPayoffs predrawnFresh(predrawn);
    EXPECT_EQ(UpdateOnePlayer(predrawn, predrawnFresh, kNoObservers, u.data()), x);
    EXPECT_EQ(UpdateOnePlayer(s, fresh, kNoObservers), x);
    EXPECT_EQ(predrawn.genome, s.genome);
    EXPECT_EQ(predrawn.run.decisions, s.run.decisions);
    EXPECT_EQ(predrawn.run.modelChoice, s.run.modelChoice);
    EXPECT_EQ(s.run.modelChoice[x], copiesY ? y : x) << seed;
    Genome expected = copiesY ? ys : xs;
    expected.bugColour = xs.bugColour;
    EXPECT_EQ(s.genome[Current][x], expected) << seed;
    EXPECT_EQ(s.random, after) << "the player, the neighbour and the acceptance";
    // What the step decided, as the windows explain it.
    const UpdateDecision& decided = s.run.decisions[x];
    EXPECT_EQ(decided.neighbour, y);
    EXPECT_EQ(decided.own, px);
    EXPECT_EQ(decided.other, py);
    EXPECT_NEAR(decided.probability, probability, 1e-6f);
    EXPECT_EQ(decided.draw, u[2]);
    EXPECT_EQ(decided.updates, 1);
    EXPECT_EQ(decided.copied, copiesY);
    (copiesY && !(ys == xs) ? copies : kept) += 1;
  }
  EXPECT_GT(copies, 0);
  EXPECT_GT(kept, 0);
}

// Maxi Max on fresh pay-offs: the strictly best partner is copied, a tie keeps the player's own.
TEST(SequentialMaxiMax, CopiesTheStrictlyBestFreshPayoffAndKeepsItsOwnOnATie) {
  const struct {
    std::string cells;
    int player;
    bool copies;
  } cases[] = {
      // A lone cooperator earns nothing, its defecting partners b from it: it takes the first.
      {"DDDDD"
       "DDDDD"
       "DDCDD"
       "DDDDD"
       "DDDDD",
       13, true},
      // A defector far from the cross earns nothing, as every partner of it: a tie.
      {kCross, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cells);
    PopulationStore s = HandMade(c.cells, TransitionRule::kMaxiMax);
    FreshPayoffs fresh(s);
    float best = HandPayoff(s, c.player);
    int model = c.player;
    const FreshMeetings meetings = fresh.MeetingsOf(s, c.player);
    s.memory.meetingsSoFar[c.player] = 4;
    for (int j = 0; j < 4; ++j) {
      const int q = meetings.meeting[j].partner;
      s.memory.KeptMeeting(c.player, j + 1) = {q, 1, 1, false};
      if (HandPayoff(s, q) > best) best = HandPayoff(s, q), model = q;
    }
    // Draw exactly the player of the case.
    for (uint32_t seed = 1;; ++seed) {
      Seed(s.random, seed);
      if (PlayerOf(NextDraws(s, 1)[0]) == c.player) break;
    }
    EXPECT_EQ(UpdateOnePlayer(s, fresh, kNoObservers), c.player);
    EXPECT_EQ(s.run.modelChoice[c.player], model);
    EXPECT_EQ(model != c.player, c.copies);
  }
}

// Best Strategy on fresh pay-offs: the strategy whose holders among the player and its partners
// average best, its first holder copied; a tie keeps the group met first.
TEST(SequentialBestStrategy, CopiesTheBestAveragingStrategyOnFreshPayoffs) {
  const std::string lone =
      "DDDDD"
      "DDDDD"
      "DDCDD"
      "DDDDD"
      "DDDDD";
  const struct {
    const std::string* cells;
    int player;
    int model;
  } cases[] = {
      // The cooperator averages 0, its four defecting partners 1.5: it takes the first of them,
      // the one above it (partners in the order a generation meets them: above, below, left, right).
      {&lone, 13, 8},
      // A defector beside two cooperators: its own strategy averages (3 + 0 + 0) / 3 = 1 with its
      // two defecting partners, the cooperators (1 + 1) / 2 = 1: a tie keeps its own.
      {&kCross, 7, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.player);
    PopulationStore s = HandMade(*c.cells, TransitionRule::kBestStrategy);
    FreshPayoffs fresh(s);
    const FreshMeetings meetings = fresh.MeetingsOf(s, c.player);
    s.memory.meetingsSoFar[c.player] = 4;
    for (int j = 0; j < 4; ++j) s.memory.KeptMeeting(c.player, j + 1) = {meetings.meeting[j].partner, 1, 1, false};
    for (uint32_t seed = 1;; ++seed) {
      Seed(s.random, seed);
      if (PlayerOf(NextDraws(s, 1)[0]) == c.player) break;
    }
    EXPECT_EQ(UpdateOnePlayer(s, fresh, kNoObservers), c.player);
    EXPECT_EQ(s.run.modelChoice[c.player], c.model);
    EXPECT_EQ(Cooperates(s, c.player), Cooperates(s, c.model));
  }
}

TEST(SequentialGeneration, IsNStepsWithTheirDrawsAndKeepsTheOpeningPlays) {
  for (TransitionRule rule : {TransitionRule::kFermi, TransitionRule::kMaxiMax, TransitionRule::kBestStrategy,
                              TransitionRule::kDeathBirth}) {
    PopulationStore s = HandMade(kCross, rule);
    Seed(s.random, 9);
    // N players drawn, each followed by the rule's own draws.
    Random expected = s.random;
    for (int i = 0; i < 25 * (1 + DrawsPerPlayer(rule)); ++i) Uniform(expected);
    const PopulationStore before = s;
    RunSequentialGeneration(s, kNoObservers);
    EXPECT_EQ(s.random, expected);
    for (int p = 1; p <= 25; ++p) {
      EXPECT_EQ(s.genome[Previous][p], before.genome[Current][p]);
      EXPECT_EQ(s.memory.Score(p, 1), HandPayoff(before, p)) << p;
      EXPECT_EQ(s.memory.MoveCounter(p, 0), 4);
    }
    // The cooperation of the generation: the five cooperators' share of the moves.
    EXPECT_EQ(GenerationCooperation(s)[0], 20.0f / 100.0f);
  }
}

// The meeting table a generation one at a time keeps is the one a generation in lock-step
// writes for the same lists: the partners in order, a partner met twice sharing its records.
TEST(SequentialGeneration, KeepsTheMeetingTableOfALockStepGeneration) {
  for (int type : {kVonNeumann, kMoore, 13}) {
    SCOPED_TRACE(type);
    PopulationStore lockStep = CreatedWorld(4, {4, 3, 1, 2});
    ChooseRule(lockStep, TransitionRule::kMaxiMax);
    ChooseNeighbourhood(lockStep, type, 3, 2);
    PopulationStore oneAtATime = lockStep;
    oneAtATime.settings.options.sequentialUpdating = true;
    RunGenerations(lockStep, 1, kNoObservers);
    RunGenerations(oneAtATime, 1, kNoObservers);
    ASSERT_EQ(lockStep.neighbourList, oneAtATime.neighbourList) << "the same random neighbours drawn first";
    for (int p = 1; p <= lockStep.playerCount; ++p) {
      ASSERT_EQ(oneAtATime.memory.MoveCounter(p, -1), lockStep.memory.MoveCounter(p, -1));
      for (int j = 1; j <= lockStep.memory.neighbours; ++j)
        ASSERT_EQ(oneAtATime.memory.MeetingTable(p, j), lockStep.memory.MeetingTable(p, j)) << p << " meeting " << j;
    }
  }
}

// What a thread's fresh plays keep from one generation to the next (a torus's meetings, the
// flat functions' meetings) serves the next world only where it is the same: a run gives the
// bytes it gives on a thread of its own after worlds of other neighbours and other strategies.
TEST(SequentialGeneration, WhatTheThreadPlayedBeforeChangesNothing) {
  PopulationStore world = HandMade(kCross, TransitionRule::kFermi, 7);
  world.settings.options.mutationsOn = true;
  world.parameters.mutationFrequency = 0.2f;
  PopulationStore alone = world, after = world;
  std::thread([&alone] { RunGenerations(alone, 6, kNoObservers); }).join();
  std::thread([&after] {
    PopulationStore moore = HandMade(kCross, TransitionRule::kMaxiMax, 3);
    ChooseNeighbourhood(moore, kMoore, 1, 1);
    PopulationStore random = HandMade(kCross, TransitionRule::kFermi, 4);
    SelectType(random, 3);  // 8 random neighbours: lists kept in the store
    PopulationStore others = HandMade("CDCDCDCDCDCDCDCDCDCDCDCDC", TransitionRule::kFermi, 5);
    std::vector<int> entries(26, kTitForTat);
    FillByEntries(others, entries);
    for (PopulationStore* before : {&random, &moore, &others}) RunGenerations(*before, 2, kNoObservers);
    RunGenerations(after, 6, kNoObservers);
  }).join();
  EXPECT_EQ(after, alone);
}

TEST(SequentialGeneration, FrozenPlayersStayAndTheRunGivesTheSameBytesOnEveryThread) {
  PopulationStore s = HandMade(kCross, TransitionRule::kFermi);
  s.genome[Current][13].searchByte = static_cast<uint8_t>(s.genome[Current][13].searchByte + kFrozenSearchByte);
  s.settings.options.mutationsOn = true;
  s.parameters.mutationFrequency = 0.3f;
  PopulationStore threaded = s;
  RunGenerations(s, 20, kNoObservers);
  SetGenerationThreads(4);
  RunGenerations(threaded, 20, kNoObservers);
  SetGenerationThreads(1);
  EXPECT_EQ(s, threaded);
  EXPECT_EQ(s.run.modelChoice[13], -1);
}

// An elementary step of death–birth: the player drawn dies, and its cell takes the genome of the
// partner the second draw picks, each partner in proportion to its fitness 1 - w + w P of its
// fresh pay-off.
TEST(SequentialDeathBirth, ReplacesThePlayerDrawnByAPartnerInProportionToFitness) {
  constexpr float kW = 0.5f;
  int copies = 0, kept = 0;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    PopulationStore s = HandMade(kCross, TransitionRule::kDeathBirth, seed);
    s.parameters.selection = kW;
    Seed(s.random, seed);
    StartDecisions(s.run.decisions, 25, TransitionRule::kDeathBirth);
    FreshPayoffs fresh(s);
    const std::vector<float> u = NextDraws(s, 2);
    Random after = s.random;
    for (int i = 0; i < 2; ++i) Uniform(after);
    const int x = PlayerOf(u[0]);
    const FreshMeetings meetings = fresh.MeetingsOf(s, x);
    s.memory.meetingsSoFar[x] = 4;
    float total = 0;
    for (int j = 0; j < 4; ++j) {
      s.memory.KeptMeeting(x, j + 1) = {meetings.meeting[j].partner, 1, 1, false};
      total += (1 - kW) + kW * HandPayoff(s, meetings.meeting[j].partner);
    }
    // The partner whose share of the total holds u[1].
    int parent = 0;
    float below = 0;
    for (int j = 0; j < 4 && !parent; ++j) {
      const int q = meetings.meeting[j].partner;
      below += (1 - kW) + kW * HandPayoff(s, q);
      if (u[1] * total < below) parent = q;
    }
    const Genome parents = s.genome[Current][parent];
    const Genome xs = s.genome[Current][x];
    const float own = HandPayoff(s, x), others = HandPayoff(s, parent);
    EXPECT_EQ(UpdateOnePlayer(s, fresh, kNoObservers), x);
    EXPECT_EQ(s.run.modelChoice[x], parent) << seed;
    Genome expected = parents;
    expected.bugColour = xs.bugColour;
    EXPECT_EQ(s.genome[Current][x], expected) << seed;
    EXPECT_EQ(s.random, after) << "the player and the parent";
    const UpdateDecision& decided = s.run.decisions[x];
    EXPECT_EQ(decided.rule, TransitionRule::kDeathBirth);
    EXPECT_EQ(decided.neighbour, parent);
    EXPECT_EQ(decided.own, own);
    EXPECT_EQ(decided.other, others);
    EXPECT_FLOAT_EQ(decided.probability, ((1 - kW) + kW * others) / total);
    EXPECT_EQ(decided.draw, u[1]);
    EXPECT_TRUE(decided.copied);
    (Cooperates(s, x) != (xs.ego[0].y3 != 0) ? copies : kept) += 1;
  }
  EXPECT_GT(copies, 0) << "some cells change strategy";
  EXPECT_GT(kept, 0);
}

// Nobody dies by the survival threshold, and no cell is left empty: every death is a birth.
TEST(SequentialDeathBirth, EveryDeathIsABirthWhateverTheThresholdOfSurvival) {
  PopulationStore s = HandMade(kCross, TransitionRule::kDeathBirth);
  s.parameters.minSurviveGeneration = 50;
  const PopulationStore start = s;
  RunGenerations(s, 30, kNoObservers);
  int changed = 0;
  for (int p = 1; p <= 25; ++p) {
    EXPECT_NE(s.genome[Current][p].searchByte, kEmptyCellByte) << p;
    changed += !(s.genome[Current][p] == start.genome[Current][p]);
  }
  EXPECT_GT(changed, 0);
  // Nobody may be a parent: every player keeps its genome.
  s = start;
  s.parameters.minReproduce = 50;
  RunGenerations(s, 5, kNoObservers);
  for (int p = 1; p <= 25; ++p) EXPECT_EQ(s.genome[Current][p], start.genome[Current][p]) << p;
}

}  // namespace
}  // namespace zorlan
