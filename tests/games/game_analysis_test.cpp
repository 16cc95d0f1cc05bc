/*
 * Checks how a two-player pay-off matrix becomes a GameAnalysis: the prosocial move of each
 * player, the equilibrium, the coefficients of the pay-off form and the move labels. Matrices come
 * from the catalogue, from seeded draws or from literals, and are analysed either inside a store
 * or directly. Most comparisons are exact, even for floats, so the order of arithmetic and the
 * rounding are part of what is fixed here. The later tests cover the matrix transformations, the
 * run snapshot and the small functions that use an analysis.
 */
#include "games/game_analysis.h"

#include <gtest/gtest.h>

#include <string>

namespace zorlan {
namespace {

// Entries alternate between the players: T1 is player 1's and lands at index 0, T2 is player 2's
// at index 1.
PayoffMatrix Matrix(float T1, float T2, float R1, float R2, float P1, float P2, float S1, float S2) {
  PayoffMatrix m;
  SetEntries(m, T1, T2, R1, R2, P1, P2, S1, S2);
  return m;
}

// The prosocial move comes first in each player's pair, so a prosocial move of 0 swaps that pair.
std::array<std::string, 4> Labels(int m1, int m2) {
  std::array<std::string, 4> l{"Player 1 -> 1", "Player 1 -> 0", "Player 2 -> 1", "Player 2 -> 0"};
  if (m1 == 0) std::swap(l[0], l[1]);
  if (m2 == 0) std::swap(l[2], l[3]);
  return l;
}

// Player i's matrix pay-off for its own matrix move a and the other's b (1 = cooperate).
float MatrixPayoff(const PayoffMatrix& m, int i, int a, int b) {
  // Own and other move select R for (1,1), S for (1,0), T for (0,1) and P for (0,0).
  return a ? (b ? m.R[i] : m.S[i]) : (b ? m.T[i] : m.P[i]);
}

// Coefficients are listed as joint, own, other, base. In the Trust Game player 1 has {-1, 0, 3,
// 1}: the base is 1, the other's prosocial move adds 3, its own adds 0, and both together give -1
// + 0 + 3 + 1 = 3.
struct Expected {
  std::array<int16_t, 2> moves;
  std::array<float, 2> equilibrium;
  PayoffCoefficients player1, player2;
};

void ExpectAnalysis(const GameAnalysis& a, const Expected& e, const std::string& what) {
  EXPECT_EQ(a.prosocialMove, e.moves) << what;
  EXPECT_EQ(a.equilibriumCoop, e.equilibrium) << what;
  EXPECT_EQ(a.coefficients[0], e.player1) << what;
  EXPECT_EQ(a.coefficients[1], e.player2) << what;
  // Labels are built from the expected moves, not the computed ones, so they are an independent
  // check.
  EXPECT_EQ(a.moveLabels, Labels(e.moves[0], e.moves[1])) << what;
}

TEST(GameAnalysis, CatalogueGames) {
  // Rows follow the catalogue order. Equilibria count prosocial moves: in Gallina, cooperating
  // gains 1 - 2v against a partner at v, which is zero at 0.5, and Divide the Cake gives 1/10 in
  // the same way. Stag Hunt has two pure equilibria and the expected one is (1,1), which pays 4
  // each instead of 1.
  const Expected expected[8] = {
      {{1, 0}, {0, 0}, {-1, 0, 3, 1}, {3, -1, 0, 1}},        // Trust Game
      {{1, 1}, {0.5f, 0.5f}, {-2, 1, 4, 0}, {-2, 1, 4, 0}},  // Gallina
      {{0, 1}, {0.5f, 0.5f}, {-4, 2, 3, 1}, {4, -2, -1, 3}},  // Brian and Jane
      {{1, 1}, {0, 1}, {-8, 0, 9, 0}, {8, 1, 0, 0}},         // Ultimatum
      {{1, 1}, {0, 0}, {0, -1, 3, 1}, {0, -1, 3, 1}},        // Prisioner's Dilemma
      {{1, 1}, {0.1f, 0.1f}, {-10, 1, 9, 0}, {-10, 1, 9, 0}},  // Divide the Cake
      {{1, 1}, {1, 1}, {2, -1, 2, 1}, {2, -1, 2, 1}},        // Stag Hunt
      {{1, 1}, {0, 0}, {1, -3, 1, 3}, {1, -3, 1, 3}},        // Invisible Hand!
  };
  for (int g = 0; g < 8; ++g) {
    PopulationStore s;
    SelectGame(s, g);
    EXPECT_EQ(s.gameIndex, g);
    DeriveGameAnalysis(s);
    const std::string name = kGameCatalogue[g].text;
    ExpectAnalysis(s.analysis, expected[g], name);
    const CatalogueGame& c = kGameCatalogue[g];
    // The maximum is checked for player 1 and the minimum for player 2, so both indices are
    // covered.
    EXPECT_EQ(s.analysis.maxPayoff[0], std::max({c.T1, c.R1, c.P1, c.S1})) << name;
    EXPECT_EQ(s.analysis.minPayoff[1], std::min({c.T2, c.R2, c.P2, c.S2})) << name;
  }
  EXPECT_EQ(std::string(kGameCatalogue[0].text), " Trust Game");
  EXPECT_EQ(std::string(kGameCatalogue[4].text), " Prisioner's Dilemma");
  EXPECT_EQ(std::string(kGameCatalogue[7].text), " Invisible Hand!");
  // The Trust Game again, through the overload that takes a matrix; player 2's prosocial move is
  // 0, so only its labels are swapped.
  EXPECT_EQ(DeriveGameAnalysis(Matrix(1, 3, 1, 1, 4, 0, 3, 1)).moveLabels,
            (std::array<std::string, 4>{"Player 1 -> 1", "Player 1 -> 0", "Player 2 -> 0", "Player 2 -> 1"}));
}

TEST(GameAnalysis, SelectGameIgnoresAnIndexOutsideTheCatalogue) {
  PopulationStore s;
  // Starting from game 3 and not 0 makes a silent fall back to the first game visible. The calls
  // below try the first index past the end and a negative one.
  SelectGame(s, 3);
  const PayoffMatrix before = s.matrix;
  SelectGame(s, 8);
  SelectGame(s, -1);
  EXPECT_EQ(s.matrix, before);
  EXPECT_EQ(s.gameIndex, 3);
}

TEST(GameAnalysis, OtherBranchesOfTheEquilibrium) {
  struct Case { const char* what; PayoffMatrix m; Expected e; };
  // Equilibria are on the prosocial scale, not the matrix scale. In "player 1 answers" its
  // prosocial move is 0, so cooperating in the matrix is recorded as 0: against a partner at 1 the
  // prosocial move would gain 3 - 5 = -2.
  const Case cases[] = {
      {"all equal: first common-best cell", Matrix(2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f),
       {{0, 0}, {1, 1}, {0, 0, 0, 2.5f}, {0, 0, 0, 2.5f}}},
      {"common best T1, S2", Matrix(5, 1, 1, 1, 1, 1, 1, 5), {{0, 1}, {1, 1}, {4, 0, 0, 1}, {4, 0, 0, 1}}},
      {"common best S1, T2", Matrix(1, 5, 1, 1, 1, 1, 5, 1), {{1, 0}, {1, 1}, {4, 0, 0, 1}, {4, 0, 0, 1}}},
      // player 1 has no dominant move and answers player 2's dominant cooperation (R1 > T1)
      {"player 1 answers", Matrix(0, 0, 2, 2, 3, 1, 0, 3), {{0, 1}, {0, 1}, {-5, 3, 2, 0}, {0, 2, 1, 0}}},
      // player 2 answers player 1's dominant cooperation (R2 < T2)
      {"player 2 answers", Matrix(1, 3, 2, 1, 0, 0, 1, 2), {{1, 1}, {1, 0}, {0, 1, 1, 0}, {-4, 2, 3, 0}}},
  };
  for (const Case& c : cases) ExpectAnalysis(DeriveGameAnalysis(c.m), c.e, c.what);

  const GameAnalysis equal = DeriveGameAnalysis(cases[0].m);
  EXPECT_EQ(equal.minPayoff, equal.maxPayoff);
  // With equal extremes the range is zero, and the result is full success instead of a division by
  // zero.
  EXPECT_EQ(NormalisedPayoff(equal, 0, 2.5f), 1.0f);
}

TEST(GameAnalysis, MixedEquilibriumOfOneThirdIsStoredAsPointThreeThreeThree) {
  // Player 1 anti-coordinates, player 2 coordinates; each makes the other indifferent at 1/3.
  const GameAnalysis a = DeriveGameAnalysis(Matrix(2, 0, 0, 2, 0, 1, 1, 0));
  // Player 1 is indifferent when player 2 plays 1 with chance 1/3, and the reverse holds too.
  // Player 1's prosocial move is 0, so its share is the complement, 1 - 0.333. Comparing with 1.0f
  // / 3 would fail.
  EXPECT_EQ(a.prosocialMove, (std::array<int16_t, 2>{0, 1}));
  EXPECT_EQ(a.equilibriumCoop[1], 0.333f);
  EXPECT_EQ(a.equilibriumCoop[0], 1 - 0.333f);
}

TEST(GameAnalysis, JointComesFromTheGeneralFormula) {
  // Here ((f(1,1) - f(1,0)) - f(0,1)) + Base and the written-out P + R - S - T differ in the last bit.
  const GameAnalysis a = DeriveGameAnalysis(Matrix(5.39f, 5.39f, 3.97f, 3.97f, 8.47f, 8.47f, 9.36f, 9.36f));
  // The values below hold only for these moves. With both at 0, f(1,1) is P, f(1,0) is T, f(0,1)
  // is S and the base is R: 8.47 - 5.39 - 9.36 + 3.97 = -2.31.
  ASSERT_EQ(a.prosocialMove, (std::array<int16_t, 2>{0, 0}));
  EXPECT_EQ(a.coefficients[0].joint, -2.30999923f);
  EXPECT_EQ(a.coefficients[1].joint, -2.30999923f);
  // Proves that the two literals are different floats, so the exact checks above can tell the two
  // orders of arithmetic apart.
  EXPECT_NE(a.coefficients[0].joint, -2.30999899f);
}

TEST(GameAnalysis, BilinearFormReproducesTheMatrixAtTheCorners) {
  std::vector<PayoffMatrix> matrices;
  for (const CatalogueGame& g : kGameCatalogue)
    matrices.push_back(Matrix(g.T1, g.T2, g.R1, g.R2, g.P1, g.P2, g.S1, g.S2));
  PopulationStore s;
  s.random.fixedSeed = 2024u;
  for (int i = 0; i < 50; ++i) {
    // Seeds 2024 to 2073 give matrices that are the same on each run of the test.
    s.random.fixedSeed = 2024u + i;
    RandomiseMatrix(s);
    matrices.push_back(s.matrix);
  }
  for (const PayoffMatrix& m : matrices) {
    const GameAnalysis a = DeriveGameAnalysis(m);
    for (int i = 0; i < 2; ++i) {
      // Translates from the prosocial scale to a matrix move: u = 1 is player k's prosocial move
      // and u = 0 the opposite one. For a prosocial move of 0, u = 1 gives 0 and u = 0 gives 1.
      auto matrixMove = [&](int k, int u) { return u ? a.prosocialMove[k] : 1 - a.prosocialMove[k]; };
      // Both functions take the player's own move first, hence 1 - i for the partner. The
      // tolerance covers the float rounding of sums of entries up to 10.
      for (int u = 0; u < 2; ++u)
        for (int v = 0; v < 2; ++v)
          EXPECT_NEAR(Payoff(a.coefficients[i], u, v), MatrixPayoff(m, i, matrixMove(i, u), matrixMove(1 - i, v)), 1e-5)
              << "player " << i << " u " << u << " v " << v;
      EXPECT_GE(a.equilibriumCoop[i], 0.0f);
      EXPECT_LE(a.equilibriumCoop[i], 1.0f);
    }
  }
}

TEST(GameAnalysis, RandomiseMatrixDrawsInItsOrder) {
  PopulationStore s;
  s.random.fixedSeed = 77u;
  RandomiseMatrix(s);
  Random r;
  Seed(r, 77u);
  float draws[8];
  // Drawn one by one in a loop, because C++ leaves the evaluation order of function arguments
  // open. The order is that of Matrix: both players' T, then R, P and S.
  for (float& d : draws) d = Uniform(r) * 10.0f;
  EXPECT_EQ(s.matrix, Matrix(draws[0], draws[1], draws[2], draws[3], draws[4], draws[5], draws[6], draws[7]));
}

TEST(GameAnalysis, RotateAndMirror) {
  const PayoffMatrix start = Matrix(1, 2, 3, 4, 5, 6, 7, 8);  // T1 T2 R1 R2 P1 P2 S1 S2
  PayoffMatrix m = start;
  RotateMatrix(m);
  // Eight different entries make any misplaced one visible. Each turn hands an entry to the other
  // player: T1 goes to R2, R2 to S1, S1 to P2 and P2 to T1, so four turns restore the matrix.
  EXPECT_EQ(m, Matrix(6, 3, 8, 1, 2, 7, 4, 5));
  for (int i = 0; i < 3; ++i) RotateMatrix(m);
  EXPECT_EQ(m, start);

  MirrorMatrix(m);
  // Mirroring swaps T with S and R with P within each player, so doing it twice changes nothing.
  EXPECT_EQ(m, Matrix(7, 8, 5, 6, 3, 4, 1, 2));
  MirrorMatrix(m);
  EXPECT_EQ(m, start);
}

TEST(GameAnalysis, RunSnapshotCopiesTheAnalysisInForce) {
  PopulationStore s;
  SelectGame(s, 2);
  DeriveGameAnalysis(s);
  TakeRunSnapshot(s);
  // Another game is analysed after the snapshot, so the checks fail if the snapshot follows the
  // live analysis.
  SelectGame(s, 0);
  DeriveGameAnalysis(s);
  const GameAnalysis brian = DeriveGameAnalysis(Matrix(2, 3, 4, 1, 3, 2, 1, 4));
  EXPECT_EQ(s.snapshot.equilibriumCoop, brian.equilibriumCoop);
  EXPECT_EQ(s.snapshot.prosocialMove, brian.prosocialMove);
  EXPECT_EQ(s.snapshot.coefficients, brian.coefficients);
}

TEST(GameAnalysis, CalibrateDisposition) {
  struct Case { float x, q, expected; };
  // For q strictly between 0 and 1 the curve is two straight lines through (0,0), (0.5,q) and
  // (1,1): x = 0.75 with q = 0.8 gives 0.8 + 0.5 * 0.2 = 0.9. With q at 0, at 1 or outside that
  // range, x comes back unchanged.
  const Case cases[] = {
      {0.25f, 0.8f, 0.4f}, {0.75f, 0.8f, 0.9f}, {0.5f, 0.8f, 0.8f}, {0.0f, 0.8f, 0.0f}, {1.0f, 0.8f, 1.0f},
      {0.25f, 0.0f, 0.25f}, {0.25f, 1.0f, 0.25f}, {0.3f, -0.5f, 0.3f}, {0.3f, 1.5f, 0.3f},
      {0.1f, 0.1f, 0.02f}, {0.9f, 0.1f, 0.82f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(CalibrateDisposition(c.x, c.q), c.expected) << c.x << ", " << c.q;
}

TEST(GameAnalysis, FollowerReply) {
  struct Case { float leaderMove, leaderEquilibrium, followerEquilibrium; int reply; };
  // The follower's own certainty is decided first. Only exactly 1 or 0 counts as certain: at 0.99
  // the follower still defects against a leader above its equilibrium. A leader exactly at its
  // equilibrium gets cooperation.
  const Case cases[] = {
      {1, 0.5f, 1, 1}, {0, 0.5f, 1, 1},         // a follower sure to cooperate always does
      {0, 0.5f, 0, 0}, {1, 0.5f, 0, 0},         // and one sure to defect always defects
      {0, 0.5f, 0.3f, 1}, {0.5f, 0.5f, 0.3f, 1},  // leader at or below its equilibrium
      {1, 0.5f, 0.3f, 0}, {0.6f, 0.5f, 0.99f, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FollowerReply(c.leaderMove, c.leaderEquilibrium, c.followerEquilibrium), c.reply)
        << c.leaderMove << " " << c.leaderEquilibrium << " " << c.followerEquilibrium;
}

TEST(GameAnalysis, PayoffAndNormalisation) {
  const PayoffCoefficients c{-1, 0, 3, 1};
  // -1 * 0.25 + 0 * 0.5 + 3 * 0.5 + 1 = 2.25.
  EXPECT_EQ(Payoff(c, 0.5f, 0.5f), 2.25f);
  EXPECT_EQ(Payoff(c, 1, 1), 3.0f);
  const GameAnalysis trust = DeriveGameAnalysis(Matrix(1, 3, 1, 1, 4, 0, 3, 1));
  // (2.5 - 1) / (4 - 1) = 0.5.
  EXPECT_EQ(NormalisedPayoff(trust, 0, 2.5f), 0.5f);  // player 1 ranges 1..4
  EXPECT_EQ(NormalisedPayoff(trust, 1, 3.0f), 1.0f);  // player 2 ranges 0..3
  EXPECT_EQ(NormalisedPayoff(trust, 1, 0.0f), 0.0f);
}

}  // namespace
}  // namespace zorlan
