/*
 * Runs single encounters between two dispositions and compares the texts they produce: anchors,
 * moves, success, equality and pay-offs for each player. A case names its game, which AnalysisOf
 * turns into an analysis for RunPairTest, and the parameterised test compares the result with the
 * case's texts.
 */
#include "games/pair_test.h"

#include <gtest/gtest.h>

#include "games/game_analysis.h"

namespace zorlan {
namespace {

constexpr int kAllTwos = -1;  // a matrix whose eight entries are all 2

// Where one player moves first, a value in brackets uses the follower's reply and the one after it
// the plain dispositions. In GallinaSheFirst player 2 leads with 0.25, at or below 0.5, so player
// 1 replies 1 and gets 1.5; with its own 0.75 it gets 1.375. Only the leader has brackets for
// success and equality.
struct PairCase {
  const char* label;
  int game;
  float x1, x2;
  MoveOrder order;
  PairTestTexts expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw bytes
// of the case.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.label; }

GameAnalysis AnalysisOf(int game) {
  PopulationStore s;
  // The all-twos matrix must be entered directly, because SelectGame ignores an index of -1.
  if (game == kAllTwos)
    SetEntries(s.matrix, 2, 2, 2, 2, 2, 2, 2, 2);
  else
    SelectGame(s, game);
  DeriveGameAnalysis(s);
  return s.analysis;
}

class PairTestCases : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairTestCases, ShowsEveryText) {
  const PairCase& c = GetParam();
  const PairTestTexts t = RunPairTest(AnalysisOf(c.game), c.x1, c.x2, c.order);
  for (int i = 0; i < 2; ++i) {
    // Adds the player to any failure in this pass, since the index alone does not appear in the
    // message.
    SCOPED_TRACE(i == 0 ? "player 1" : "player 2");
    EXPECT_EQ(t.anchors[i], c.expected.anchors[i]);
    EXPECT_EQ(t.moves[i], c.expected.moves[i]);
    EXPECT_EQ(t.success[i], c.expected.success[i]);
    EXPECT_EQ(t.equality[i], c.expected.equality[i]);
    EXPECT_EQ(t.payoffs[i], c.expected.payoffs[i]);
  }
}

// Catalogue indices: 0 Trust Game, 1 Gallina, 4 Prisioner's Dilemma.
INSTANTIATE_TEST_SUITE_P(
    Games, PairTestCases,
    ::testing::Values(
        PairCase{"DilemmaBothDefect", 4, 0, 0, MoveOrder::Simultaneous,
                 {{"0 / 0 / 1", "0 / 0 / 1"}, {"[0]", "[0]"}, {"0.25", "0.25"}, {"0.5", "0.5"}, {"1", "1"}}},
        PairCase{"DilemmaSucker", 4, 1, 0, MoveOrder::Simultaneous,
                 {{"0 / 0 / 1", "0 / 0 / 1"}, {"[1]", "[0]"}, {"0", "1"}, {"1", "0"}, {"0", "4"}}},
        PairCase{"GallinaMeFirst", 1, 0.5f, 0.5f, MoveOrder::MeFirst,
                 {{"0 / 0.5 / 1", "0 / 0.5 / 1"},
                  {"[0.5]", "[0.5]"},
                  {"(0.875) 0.5", "0.5"},
                  {"(0.312) 0.5", "0.5"},
                  {"(3.5) 2", "(2) 2"}}},
        PairCase{"GallinaSheFirst", 1, 0.75f, 0.25f, MoveOrder::SheFirst,
                 {{"0 / 0.5 / 1", "0 / 0.5 / 1"},
                  {"[0.75]", "[0.25]"},
                  {"0.344", "(0.938) 0.719"},
                  {"0.688", "(0.219) 0.312"},
                  {"(1.5) 1.375", "(3.75) 2.875"}}},
        PairCase{"TrustGamePlaysDispositionUnchanged", 0, 0.5f, 0.5f, MoveOrder::Simultaneous,
                 {{"0 / 0 / 1", "0 / 0 / 1"}, {"[0.5]", "[0.5]"}, {"0.417", "0.417"}, {"0.5", "0.5"}, {"2.25", "1.25"}}},
        PairCase{"EqualEntriesSucceedFully", kAllTwos, 0.3f, 0.8f, MoveOrder::MeFirst,
                 {{"0 / 1 / 1", "0 / 1 / 1"},
                  {"[0.3]", "[0.8]"},
                  {"(1) 1", "1"},
                  {"(0.5) 0.5", "0.5"},
                  {"(2) 2", "(2) 2"}}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zorlan
