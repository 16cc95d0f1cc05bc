// The classic spatial Prisoner's Dilemma worked out by hand: one defector among cooperators on
// a small torus, every neighbour pair playing, with and without players playing themselves.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/option_changes.h"
#include "games/game_analysis.h"
#include "strategies/fills.h"
#include "tests/engine/test_world.h"

namespace zorlan {
namespace {

constexpr int kUD = 2, kUC = 3;  // library entries: dispositions 0 and 1 whatever they meet
constexpr int kMoore = 2;        // neighbourhood type: the eight adjacent cells
constexpr int kIterations = 2;   // every pair meets twice a generation, so every score doubles
// T = b. A defector with k cooperating partners earns k x b, a whole number only for k = 8, so
// no defector ever ties a cooperator next to it.
constexpr float kB = 1.625f;
constexpr int kColumns = 6;

int At(int row, int column) { return row * kColumns + column + 1; }

// A 6 x 6 torus with entrepreneurs on the even rows and columns, every player "UC" but a "UD"
// at row 2, column 2 (an entrepreneur); R = 1, T = b, S = P = 0 for both players; Moore
// neighbours, copied as met ("Search always same neighbours when copying"); Maxi Max on the
// sum "Total"; no mutation.
PopulationStore LoneDefector(bool allPairs, bool selfPlay) {
  PopulationStore s = CreatedWorld(1, {3, 3, 1, 1});
  std::vector<int> entries(s.playerCount + 1, kUC);
  entries[At(2, 2)] = kUD;
  FillByEntries(s, entries);
  SetEntries(s.matrix, kB, kB, 1, 1, 0, 0, 0, 0);
  DeriveGameAnalysis(s);
  ChooseRule(s, TransitionRule::kMaxiMax);
  ChooseSum(s, PayoffSumMode::kTotal);
  s.settings.options.mutationsOn = false;
  s.settings.options.allPairs = allPairs;
  s.settings.options.selfPlay = selfPlay;
  SetSameNeighbours(s, true);
  ChooseNeighbourhood(s, kMoore, 1, kIterations);
  return s;
}

std::set<int> Defectors(const PopulationStore& s) {
  std::set<int> out;
  for (int p = 1; p <= s.playerCount; ++p)
    if (s.genome[Current][p].ego[0].y3 == 0) out.insert(p);
  return out;
}

std::set<int> Block(int firstRow, int lastRow, int firstColumn, int lastColumn) {
  std::set<int> out;
  for (int r = firstRow; r <= lastRow; ++r)
    for (int c = firstColumn; c <= lastColumn; ++c) out.insert(At(r, c));
  return out;
}

float Total(const PopulationStore& s, int row, int column) { return s.memory.Score(At(row, column), 0); }

TEST(ClassicGames, LoneDefectorWithoutSelfPlayTakesTheTorus) {
  PopulationStore s = LoneDefector(true, false);
  RunGenerations(s, 1, kNoObservers);
  // Each pair met once an iteration, the visiting player (slots 0-3) as player 1.
  for (int p = 1; p <= s.playerCount; ++p) {
    ASSERT_EQ(s.memory.MoveCounter(p, 0), 8 * kIterations) << p;
    ASSERT_EQ(s.memory.MoveCounter(p, 8 * kIterations), 1 + 4 * kIterations) << p;
    ASSERT_EQ(s.memory.SelfGames(p), 0);
  }
  // The defector is paid b by each of its 8 partners, its neighbours 1 by 7 of theirs, the
  // others 1 by all 8; every neighbour copies the defector (26 > 16), nobody else sees it.
  EXPECT_EQ(Total(s, 2, 2), 2 * 8 * kB);
  EXPECT_EQ(Total(s, 1, 1), 2 * 7);
  EXPECT_EQ(Total(s, 3, 2), 2 * 7);
  EXPECT_EQ(Total(s, 0, 0), 2 * 8);
  EXPECT_EQ(Defectors(s), Block(1, 3, 1, 3));

  RunGenerations(s, 1, kNoObservers);
  // A corner of the block meets 5 cooperators, an edge 3, the centre none; next to the block
  // cooperators lose 1 for each defector they touch. The corners (16.25) outscore every
  // cooperator (at most 16), so every cell next to the block defects.
  EXPECT_EQ(Total(s, 1, 1), 2 * 5 * kB);
  EXPECT_EQ(Total(s, 1, 2), 2 * 3 * kB);
  EXPECT_EQ(Total(s, 2, 2), 0);
  EXPECT_EQ(Total(s, 0, 0), 2 * 7);
  EXPECT_EQ(Total(s, 0, 1), 2 * 6);
  EXPECT_EQ(Total(s, 0, 2), 2 * 5);
  EXPECT_EQ(Total(s, 5, 5), 2 * 8);
  EXPECT_EQ(Defectors(s), Block(0, 4, 0, 4));
}

TEST(ClassicGames, LoneDefectorWithSelfPlayLeavesAFixedBlock) {
  PopulationStore s = LoneDefector(true, true);
  RunGenerations(s, 1, kNoObservers);
  for (int p = 1; p <= s.playerCount; ++p) {
    ASSERT_EQ(s.memory.MoveCounter(p, 0), 8 * kIterations) << "a game against itself is no move";
    ASSERT_EQ(s.memory.SelfGames(p), kIterations) << p;
  }
  // A cooperator also earns R = 1 from itself, the defector P = 0.
  EXPECT_EQ(Total(s, 2, 2), 2 * 8 * kB);
  EXPECT_EQ(Total(s, 1, 1), 2 * 8);
  EXPECT_EQ(Total(s, 0, 0), 2 * 9);
  EXPECT_EQ(Defectors(s), Block(1, 3, 1, 3));

  // Now a cooperator diagonal to a corner earns 16 against the corner's 16.25, but sees
  // cooperators of 18 beyond it; the corners see nobody above 16 and keep defecting; edges and
  // centre copy a corner. The block stays as it is.
  for (int g = 2; g <= 3; ++g) {
    RunGenerations(s, 1, kNoObservers);
    EXPECT_EQ(Total(s, 1, 1), 2 * 5 * kB) << g;
    EXPECT_EQ(Total(s, 0, 0), 2 * 8) << g;
    EXPECT_EQ(Total(s, 0, 2), 2 * 6) << g;
    EXPECT_EQ(Total(s, 5, 5), 2 * 9) << g;
    EXPECT_EQ(Defectors(s), Block(1, 3, 1, 3)) << g;
  }
}

TEST(ClassicGames, ComparisonScoresCountTheGameAgainstItself) {
  struct Case {
    bool selfPlay;
    PayoffSumMode sum;
    float defector, neighbour;
  };
  const float d = 2 * 8 * kB;
  constexpr PayoffSumMode kTotal = PayoffSumMode::kTotal, kPerMove = PayoffSumMode::kPerMovePlayed,
                          kPerNeighbour = PayoffSumMode::kPerNeighbour;
  for (const Case& c : {Case{false, kPerMove, d / 16, 14.0f / 16}, Case{true, kPerMove, d / 18, 16.0f / 18},
                        Case{false, kPerNeighbour, d / 8, 14.0f / 8}, Case{true, kPerNeighbour, d / 9, 16.0f / 9},
                        Case{true, kTotal, d, 16}}) {
    PopulationStore s = LoneDefector(true, c.selfPlay);
    ChooseSum(s, c.sum);
    RunGenerations(s, 1, kNoObservers);
    EXPECT_EQ(s.memory.Score(At(2, 2), 1), c.defector) << c.selfPlay << " " << static_cast<int>(c.sum);
    EXPECT_EQ(s.memory.Score(At(1, 1), 1), c.neighbour) << c.selfPlay << " " << static_cast<int>(c.sum);
  }
}

TEST(ClassicGames, WithRolesClientsNeitherMeetNorCopyEachOther) {
  PopulationStore s = LoneDefector(false, false);
  RunGenerations(s, 1, kNoObservers);
  // The client at row 1, column 1 has four entrepreneurs around it and meets only them.
  EXPECT_EQ(s.memory.MoveCounter(At(1, 1), 0), 4 * kIterations);
  EXPECT_EQ(s.memory.MoveCounter(At(1, 2), 0), 2 * kIterations);
  // Its client neighbours never copy the defecting entrepreneur, however well it did.
  for (int p : {At(1, 1), At(1, 2), At(2, 1), At(3, 3)}) EXPECT_EQ(Defectors(s).count(p), 0u) << p;
}

TEST(ClassicGames, TheModeHoldsFromTheNextGenerationOn) {
  PopulationStore s = LoneDefector(false, false);
  ToggleRun(s, RunMode::OnTimer, kNoObservers);
  for (bool allPairs : {false, true, true, false}) {
    s.settings.options.allPairs = allPairs;
    TimerTick(s, kNoObservers);  // the pairing of unchanged lists is kept from one generation to the next
    EXPECT_EQ(s.memory.MoveCounter(At(1, 1), 0), (allPairs ? 8 : 4) * kIterations) << allPairs;
  }
}

}  // namespace
}  // namespace zorlan
