/*
 * Works out a player's move towards a partner directly from the packed genome. The partner's Ci
 * and Ei are estimated from memory, their distances from the genome's aims are combined into one
 * input x, and a cubic response function turns x into a disposition. That disposition is
 * optionally rounded to 0 or 1 and then calibrated with the equilibrium q. Genome fields are read
 * as fractions through tables built at compile time.
 */
#include "strategies/decision.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "games/game_analysis.h"

namespace zorlan {
namespace {

// Every genome percentage as its fraction, each the one float division of the formula,
// done once: a meeting reads about thirty of them.
struct FractionTables {
  std::array<float, 256> percent{};  // value / 100
  // A field of 50 gives 6400 / 12800 = 0.5.
  std::array<float, 128> high{};     // (field * 128) / 12800, the packed word's bits 7-13
};
constexpr FractionTables MakeFractionTables() {
  FractionTables t;
  for (int v = 0; v < 256; ++v) t.percent[v] = static_cast<float>(v) / 100.0f;
  for (int v = 0; v < 128; ++v) t.high[v] = static_cast<float>(v * 128) / 12800.0f;
  return t;
}
constexpr FractionTables kFractions = MakeFractionTables();

float LowFraction(int16_t word) { return kFractions.percent[word & kLowFieldMask]; }
float HighFraction(int16_t word) { return kFractions.high[(word & kHighFieldMask) >> 7]; }
float Percent(uint8_t value) { return kFractions.percent[value]; }

// Mean of the last min(count, depth) entries of a series of running sums.
Estimate MeanOfLast(const float* ci, const float* ei, int count, int depth) {
  // ci[k] and ei[k] are sums up to the k-th move, so a window is the difference of two sums: count
  // 5 and depth 3 give (ci[5] - ci[2]) / 3, the mean of moves 3 to 5. count must not be 0, which
  // EstimatePartner checks before calling.
  if (count <= depth) {
    const float n = static_cast<float>(count);
    return {ci[count] / n, ei[count] / n};
  }
  const float d = static_cast<float>(depth);
  return {(ci[count] - ci[count - depth]) / d, (ei[count] - ei[count - depth]) / d};
}

}  // namespace

// Equal colours give 1, and the value falls linearly with the summed component differences: a sum
// of 253 gives 506 / 759, about 0.667.
float Similarity(const Genome& a, const Genome& b) {
  int difference = 0;
  for (int k = 0; k < 3; ++k) difference += std::abs(a.bugColour[k] - b.bugColour[k]);
  return static_cast<float>(759 - difference) / 759.0f;
}

// The pair record takes precedence over the partner's own record. Type 0 consults only the pair
// record, types from 16 only the partner's, and those between try both in that order. If no
// permitted record has entries, the genome's own default in uncerCopy is used.
Estimate EstimatePartner(const Genome& a, const MemoryView& memory) {
  const int type = SearchTypeBits(a.searchByte);
  const int depth = Depth(a.searchByte);
  if (type < 16 && memory.pairCount != 0)
    return MeanOfLast(memory.pairCi, memory.pairEi, memory.pairCount, depth);
  if (type != 0 && memory.partnerCount != 0)
    return MeanOfLast(memory.partnerCi, memory.partnerEi, memory.partnerCount, depth);
  return {LowFraction(a.uncerCopy), HighFraction(a.uncerCopy)};
}

// indexSelection is a bit set: 1 for dC, 2 for dE, 4 for dS. The high fields store the complement
// of each aim, so a field of 30 means an aim of 0.7, and an estimate of 0.5 is then 0.2 away.
// Pairs use weights that add up to 1, but case 7 applies three independent weights, so its sum can
// exceed 1.
float DecisionInput(const Genome& a, int indexSelection, Estimate estimate, float si) {
  const float dC = std::fabs(estimate.ci - (1.0f - HighFraction(a.senValC)));
  const float dE = std::fabs(estimate.ei - (1.0f - HighFraction(a.senValA)));
  const float dS = std::fabs(si - (1.0f - HighFraction(a.senValP)));
  const float senIC = LowFraction(a.senValC);
  const float senIA = LowFraction(a.senValA);
  const float senIP = LowFraction(a.senValP);
  switch (indexSelection) {
    case 1: return dC;
    case 2: return dE;
    case 4: return dS;
    case 3: return senIC * dC + (1.0f - senIC) * dE;
    case 5: return senIC * dC + (1.0f - senIC) * dS;
    case 6: return senIA * dE + (1.0f - senIA) * dS;
    case 7: return senIC * dC + senIA * dE + senIP * dS;
    default: return 1.0f;
  }
}

// Newton interpolation through (0, y0), (x1, y1), (x2, y2) and (1, y3). The divisions need x1 and
// x2 to differ from each other and from both 0 and 1.
float ResponseFunction(const ResponsePoints& points, bool irregular, float x) {
  const float y0 = Percent(points.y0), x1 = Percent(points.x1), y1 = Percent(points.y1);
  const float x2 = Percent(points.x2), y2 = Percent(points.y2), y3 = Percent(points.y3);
  const float a = (y1 - y0) / x1;
  const float b = ((y2 - y0) - a * x2) / ((x2 - x1) * x2);
  const float c = ((y3 - y0) - a - (1.0f - x1) * b) / ((1.0f - x1) * (1.0f - x2));
  float f = ((y0 + a * x) + (b * x) * (x - x1)) + ((c * x) * (x - x1)) * (x - x2);
  if (f > 1.0f) {
    if (!irregular) return 1.0f;
    // Irregular functions reflect at the border instead of clamping: 1.2 becomes 0.8, while 2.3
    // would become -0.3 and is held at 0.
    f = 2.0f - f;
    return f < 0.0f ? 0.0f : f;
  }
  if (f < 0.0f) {
    if (!irregular) return 0.0f;
    // The same reflection at 0: -0.2 becomes 0.2, and -1.4 is held at 1.
    f = -f;
    return f > 1.0f ? 1.0f : f;
  }
  return f;
}

Decision DecideFromEstimate(const Genome& a, Estimate estimate, float si, int ego, float q,
                            int indexSelection, bool roundToPure) {
  const float x = DecisionInput(a, indexSelection, estimate, si);
  const bool irregular = (a.irregularBits >> ego & 1) != 0;
  float disp = ResponseFunction(a.ego[ego], irregular, x);
  // Exactly 0.5 rounds up to 1. Rounding precedes calibration, which maps 0 to 0 and 1 to 1, so a
  // pure move stays pure.
  if (roundToPure) disp = disp < 0.5f ? 0.0f : 1.0f;
  return {estimate.ci, estimate.ei, disp, CalibrateDisposition(disp, q)};
}

Decision PlayerDecision(const Genome& a, const MemoryView& memory, float si, int ego, float q,
                        int indexSelection, bool roundToPure) {
  return DecideFromEstimate(a, EstimatePartner(a, memory), si, ego, q, indexSelection, roundToPure);
}

}  // namespace zorlan
