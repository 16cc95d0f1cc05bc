/*
 * Checks how a genome turns what is recorded about a partner into a move. EstimatePartner averages
 * running sums into Ci and Ei or falls back on packed assumptions, DecisionInput weighs the
 * distances in use, ResponseFunction maps that input through the chosen Ego's cubic, and the
 * resulting disposition is calibrated by the equilibrium q. The tests take these steps singly with
 * hand-computed values, then joined in PlayerDecision and DecideFromEstimate. Deciding supplies
 * the neutral genome and Records the memory they start from.
 */
#include "strategies/decision.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace zorlan {
namespace {

constexpr ResponsePoints kIdentity{0, 25, 25, 75, 75, 100};  // "Toma y Daca": f(x) = x
constexpr ResponsePoints kAlwaysDefect{0, 25, 0, 75, 0, 0};  // "UD"
constexpr ResponsePoints kAlwaysCooperate{100, 25, 100, 75, 100, 100};  // "UC"
constexpr ResponsePoints kHalf{0, 40, 20, 60, 30, 50};  // Ego 0 of "Justo en Ultimátum": x / 2

// Puts two seven-bit fields into one word: Pack(30, 70) is 70 * 128 + 30 = 8990. Both arguments
// must lie in 0 to 127, or the low one spills into the high one.
int16_t Pack(int low, int high) { return static_cast<int16_t>(high * 128 + low); }

Genome WithBug(uint8_t r, uint8_t g, uint8_t b) {
  Genome genome;
  genome.bugColour = {r, g, b};
  return genome;
}

TEST(Similarity, UsesDivisor759OverTheBugColours) {
  struct Case {
    Genome a, b;
    float expected;
  };
  // The expected value is 1 minus the summed component differences over 759. Black against white
  // differs by 765, which gives -6/759, so the result can drop below 0; 1 against 254 differs by
  // 253 three times, exactly 759, and gives 0.
  const std::vector<Case> cases = {
      {WithBug(10, 200, 30), WithBug(10, 200, 30), 1.0f},
      {WithBug(0, 0, 0), WithBug(255, 255, 255), -6.0f / 759.0f},
      {WithBug(1, 1, 1), WithBug(254, 254, 254), 0.0f},
      {WithBug(100, 0, 0), WithBug(0, 0, 0), 659.0f / 759.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Similarity(c.a, c.b), c.expected);
    EXPECT_EQ(Similarity(c.b, c.a), c.expected);
  }
  Genome differentLook = WithBug(5, 5, 5);
  differentLook.functionColour = {200, 0, 0};
  EXPECT_EQ(Similarity(differentLook, WithBug(5, 5, 5)), 1.0f) << "the back colour is not seen";
}

// Lagrange interpolation in double through the four points, as an independent reference.
double CubicThrough(const ResponsePoints& p, double x) {
  const std::array<double, 4> xs{0.0, p.x1 / 100.0, p.x2 / 100.0, 1.0};
  const std::array<double, 4> ys{p.y0 / 100.0, p.y1 / 100.0, p.y2 / 100.0, p.y3 / 100.0};
  double sum = 0;
  for (int i = 0; i < 4; ++i) {
    // Leaving out j == i keeps the divisor nonzero, which also requires 0 < x1 < x2 < 100 in the
    // points passed in.
    double term = ys[i];
    for (int j = 0; j < 4; ++j)
      if (j != i) term *= (x - xs[j]) / (xs[i] - xs[j]);
    sum += term;
  }
  return sum;
}

TEST(ResponseFunction, IsTheCubicThroughTheFourPoints) {
  const std::vector<ResponsePoints> shapes = {
      {20, 10, 90, 40, 10, 60}, {0, 30, 70, 70, 30, 100}, {55, 5, 50, 95, 45, 50}, {10, 50, 60, 51, 61, 90}};
  for (const ResponsePoints& p : shapes)
    for (float x : {0.0f, 0.05f, 0.3f, 0.5f, 0.77f, 1.0f}) {
      const double exact = CubicThrough(p, x);
      // Outside the unit interval the function clamps, so the raw cubic is no reference there; a
      // separate test covers those values.
      if (exact < 0.0 || exact > 1.0) continue;
      EXPECT_NEAR(ResponseFunction(p, false, x), exact, 1e-5) << "x = " << x;
    }
}

TEST(ResponseFunction, BuiltInShapes) {
  for (float x : {0.0f, 0.125f, 0.3f, 0.5f, 0.8f, 1.0f}) {
    EXPECT_EQ(ResponseFunction(kIdentity, false, x), x);
    EXPECT_EQ(ResponseFunction(kAlwaysDefect, false, x), 0.0f);
    EXPECT_EQ(ResponseFunction(kAlwaysCooperate, false, x), 1.0f);
    EXPECT_NEAR(ResponseFunction(kHalf, false, x), x / 2, 1e-6);
  }
}

TEST(ResponseFunction, ClampsOrFoldsValuesOutsideTheUnitInterval) {
  struct Case {
    float reached;
    float clamped, folded;
  };
  // Folding reflects once and then clamps: 1.2 becomes 2 - 1.2 = 0.8 and -0.3 becomes 0.3, but
  // -1.4 reflects to 1.4 and ends at 1, and 2.5 reflects to -0.5 and ends at 0.
  const std::vector<Case> cases = {
      {1.2f, 1.0f, 0.8f}, {-0.3f, 0.0f, 0.3f}, {-1.4f, 0.0f, 1.0f}, {2.5f, 1.0f, 0.0f}, {0.6f, 0.6f, 0.6f}};
  for (const Case& c : cases) {
    // The identity cubic reaches any value at the same abscissa.
    EXPECT_FLOAT_EQ(ResponseFunction(kIdentity, false, c.reached), c.clamped) << c.reached;
    EXPECT_FLOAT_EQ(ResponseFunction(kIdentity, true, c.reached), c.folded) << c.reached;
  }
  // A hump that overshoots inside [0, 1]: clamped to 1, folded below 1.
  const ResponsePoints hump{0, 30, 100, 70, 100, 0};
  // The four points lie on a parabola symmetric about 0.5, whose peak is about 1.19; folding
  // brings it to about 0.81.
  const double peak = CubicThrough(hump, 0.5);
  ASSERT_GT(peak, 1.0);
  EXPECT_EQ(ResponseFunction(hump, false, 0.5f), 1.0f);
  EXPECT_NEAR(ResponseFunction(hump, true, 0.5f), 2.0 - peak, 1e-5);
}

// A genome whose decision input is Ci itself: Ci has the full weight of 100 and a valuation of
// 100, which measures the distance from 0, while the other two weights are 0. Search byte 1 means
// type 0 with depth 1.
Genome Deciding(ResponsePoints ego0, ResponsePoints ego1 = kIdentity) {
  Genome g;
  g.searchByte = 1;
  g.ego = {ego0, ego1};
  g.senValC = Pack(100, 100);
  g.senValA = Pack(0, 100);
  g.senValP = Pack(0, 100);
  return g;
}

// Holds running sums for the pair and for the partner. The zipped members are built from the float
// vectors, so they must stay declared after them. Each ei list needs at least as many entries as
// its ci list.
struct Records {
  std::vector<float> pairCi, pairEi, partnerCi, partnerEi;
  std::vector<SumPair> pair = Zipped(pairCi, pairEi), partner = Zipped(partnerCi, partnerEi);
  // The count is the size minus one because entry 0 is the zero start; Sums({}) therefore yields a
  // count of 0. The view points into this object, which must outlive it.
  MemoryView View() const {
    return {static_cast<int>(pair.size()) - 1, pair.data(), static_cast<int>(partner.size()) - 1, partner.data()};
  }
  static std::vector<SumPair> Zipped(const std::vector<float>& ci, const std::vector<float>& ei) {
    std::vector<SumPair> sums;
    for (size_t i = 0; i < ci.size(); ++i) sums.push_back({ci[i], ei[i]});
    return sums;
  }
};

// Running sums of a list of values, entry 0 = 0.
std::vector<float> Sums(std::initializer_list<float> values) {
  std::vector<float> sums{0.0f};
  for (float v : values) sums.push_back(sums.back() + v);
  return sums;
}

TEST(EstimatePartner, ChoosesTheRecordBySearchTypeAndAveragesTheLastDepthMoves) {
  const Records pairMet{Sums({0.5f, 0.25f, 1.0f, 0.75f, 0.5f}), Sums({1, 1, 0.5f, 0.5f, 0.25f}), Sums({0.125f}), Sums({0.375f})};
  const Records partnerOnly{Sums({}), Sums({}), Sums({0.125f, 0.25f, 1.0f}), Sums({0.5f, 0.5f, 1.0f})};
  const Records none{Sums({}), Sums({}), Sums({}), Sums({})};
  struct Case {
    const char* what;
    uint8_t searchByte;
    const Records* records;
    Estimate expected;
  };
  // The search byte is type plus depth, the depth being its low three bits. Depth 3 on the pair
  // record takes the last sum minus the one three moves earlier, (3.0 - 0.75) / 3 = 0.75. A depth
  // beyond the recorded moves divides by the moves there are, hence 5 rather than 7.
  const std::vector<Case> cases = {
      {"type 0, depth 3, five pair moves", 3, &pairMet, {(3.0f - 0.75f) / 3, (3.25f - 2.0f) / 3}},
      {"type 0, depth 7 over five moves", 7, &pairMet, {3.0f / 5, 3.25f / 5}},
      {"type 0 without a pair record ignores the partner", 1, &partnerOnly, {0.3f, 0.7f}},
      {"type 8 prefers the pair record", 8 + 1, &pairMet, {0.5f, 0.25f}},
      {"type 8 falls back on the partner", 8 + 2, &partnerOnly, {1.25f / 2, 1.5f / 2}},
      {"type 16 ignores the pair record", 16 + 1, &pairMet, {0.125f, 0.375f}},
      {"type 24 acts as 16", 24 + 3, &partnerOnly, {1.375f / 3, 2.0f / 3}},
      {"type 32 acts as 0", 32 + 1, &partnerOnly, {0.3f, 0.7f}},
      {"type 16 without data", 16 + 1, &none, {0.3f, 0.7f}},
  };
  for (const Case& c : cases) {
    Genome g = Deciding(kIdentity);
    g.searchByte = c.searchByte;
    // The extra bit sits above both fields; the expected 0.7 shows that it must be masked off
    // before the high field is read.
    g.uncerCopy = static_cast<int16_t>(Pack(30, 70) + kCopyLookBit);
    const Estimate e = EstimatePartner(g, c.records->View());
    EXPECT_EQ(e.ci, c.expected.ci) << c.what;
    EXPECT_EQ(e.ei, c.expected.ei) << c.what;
  }
}

TEST(EstimatePartner, AssumptionsAreEachOneFloatDivisionOfThePackedPercentages) {
  const Records none{Sums({}), Sums({}), Sums({}), Sums({})};
  // Runs through the full seven-bit range, so values above 100 are covered too: 127 gives 1.27
  // without clamping. The comparison is exact, so another order of float operations could fail it.
  for (int v = 0; v <= 127; ++v) {
    Genome g = Deciding(kIdentity);
    g.uncerCopy = Pack(v, 127 - v);
    const Estimate e = EstimatePartner(g, none.View());
    ASSERT_EQ(e.ci, static_cast<float>(v) / 100.0f) << v;
    ASSERT_EQ(e.ei, static_cast<float>((127 - v) * 128) / 12800.0f) << v;
  }
}

TEST(DecisionInput, CombinesTheIndicesInUse) {
  Genome g = Deciding(kIdentity);
  g.senValC = Pack(25, 100);  // dC = |Ci - 0|
  g.senValA = Pack(25, 50);   // dE = |Ei - 0.5|
  g.senValP = Pack(50, 0);    // dS = |Si - 1|
  const Estimate estimate{0.625f, 0.75f};
  const float si = 0.5f;  // dC = 0.625, dE = 0.25, dS = 0.5
  // Bit 1 selects dC, 2 dE and 4 dS. The last index in use takes the weight the earlier ones
  // leave: selection 3 gives 0.25 * 0.625 + 0.75 * 0.25 = 0.34375, not a normalised mean. Without
  // any of these three bits the input is 1.
  const std::vector<std::pair<int, float>> cases = {
      {1, 0.625f}, {2, 0.25f}, {4, 0.5f}, {3, 0.34375f}, {5, 0.53125f}, {6, 0.4375f}, {7, 0.46875f}, {0, 1.0f}, {8, 1.0f}};
  for (auto [selection, expected] : cases) EXPECT_EQ(DecisionInput(g, selection, estimate, si), expected) << selection;
}

TEST(PlayerDecision, TitForTatReturnsThePartnersEstimatedCooperation) {
  Genome g = Deciding(kIdentity);
  g.uncerCopy = Pack(30, 0);
  const Decision d = PlayerDecision(g, Records{Sums({}), Sums({}), Sums({}), Sums({})}.View(), 1.0f, 0, 0.5f, 1, false);
  EXPECT_EQ(d.ci, 0.3f);
  EXPECT_EQ(d.disp, 0.3f);
  EXPECT_EQ(d.move, 0.3f) << "q = 0.5 leaves the disposition as it is";
}

TEST(PlayerDecision, CalibratesTheMoveByTheEquilibrium) {
  struct Case {
    float disp, q, move;
  };
  // Calibration maps 0.5 to q and stretches both halves linearly: 0.25 at 0.8 gives 2 * 0.25 * 0.8
  // = 0.4, and 0.75 gives 0.8 + 0.5 * 0.2 = 0.9. At q = 0 or 1 the disposition passes through
  // unchanged.
  const std::vector<Case> cases = {
      {0.25f, 0.8f, 0.4f}, {0.75f, 0.8f, 0.9f}, {0.25f, 0.5f, 0.25f}, {0.75f, 0.0f, 0.75f}, {0.25f, 1.0f, 0.25f}};
  for (const Case& c : cases) {
    const Decision d = DecideFromEstimate(Deciding(kIdentity), {c.disp, 0}, 1.0f, 0, c.q, 1, false);
    EXPECT_EQ(d.disp, c.disp);
    EXPECT_FLOAT_EQ(d.move, c.move) << c.disp << " at q = " << c.q;
  }
}

TEST(PlayerDecision, EgoSelectsTheFunctionAndItsIrregularFlag) {
  Genome g = Deciding(kAlwaysDefect, kIdentity);
  g.irregularBits = 2;  // Irregular1 only
  EXPECT_EQ(DecideFromEstimate(g, {0.3f, 0}, 1.0f, 0, 0.5f, 1, false).disp, 0.0f);
  EXPECT_EQ(DecideFromEstimate(g, {0.3f, 0}, 1.0f, 1, 0.5f, 1, false).disp, 0.3f);
  // A valuation of 0 makes the complement of Ci the input: 1 - 0.3 = 0.7, then the Ego 1 identity.
  g.senValC = Pack(100, 0);
  EXPECT_FLOAT_EQ(DecideFromEstimate(g, {0.3f, 0}, 1.0f, 1, 0.5f, 1, false).disp, 0.7f);
}

TEST(PlayerDecision, PlayOnlyZeroOrOneRoundsTheDisposition) {
  const Genome g = Deciding(kIdentity);
  struct Case {
    float ci;
    float rounded;
  };
  // A disposition of exactly 0.5 rounds up. Rounding comes before calibration: 0.3 becomes 0 and
  // stays 0, whereas calibrating it first at q = 0.8 would give 0.48.
  for (const Case& c : std::vector<Case>{{0.3f, 0.0f}, {0.5f, 1.0f}, {0.49f, 0.0f}, {0.9f, 1.0f}}) {
    const Decision d = DecideFromEstimate(g, {c.ci, 0}, 1.0f, 0, 0.8f, 1, true);
    EXPECT_EQ(d.disp, c.rounded);
    EXPECT_EQ(d.move, c.rounded) << "the pure moves stay pure after calibration";
    EXPECT_EQ(DecideFromEstimate(g, {c.ci, 0}, 1.0f, 0, 0.8f, 1, false).disp, c.ci);
  }
}

}  // namespace
}  // namespace zorlan
