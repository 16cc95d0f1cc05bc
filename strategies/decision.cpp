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

}  // namespace

ResponseCubic CubicThrough(const ResponsePoints& points, bool irregular) {
  const float y0 = Percent(points.y0), x1 = Percent(points.x1), y1 = Percent(points.y1);
  const float x2 = Percent(points.x2), y2 = Percent(points.y2), y3 = Percent(points.y3);
  const float a = (y1 - y0) / x1;
  const float b = ((y2 - y0) - a * x2) / ((x2 - x1) * x2);
  const float c = ((y3 - y0) - a - (1.0f - x1) * b) / ((1.0f - x1) * (1.0f - x2));
  return {y0, x1, x2, a, b, c, irregular};
}

DecisionProfile ProfileOf(const Genome& a) {
  DecisionProfile p;
  p.searchType = SearchTypeBits(a.searchByte);
  p.depth = Depth(a.searchByte);
  p.uncerCi = LowFraction(a.uncerCopy);
  p.uncerEi = HighFraction(a.uncerCopy);
  p.aimC = 1.0f - HighFraction(a.senValC);
  p.aimE = 1.0f - HighFraction(a.senValA);
  p.aimS = 1.0f - HighFraction(a.senValP);
  p.senIC = LowFraction(a.senValC);
  p.senIA = LowFraction(a.senValA);
  p.senIP = LowFraction(a.senValP);
  for (int e = 0; e < 2; ++e) p.ego[e] = CubicThrough(a.ego[e], (a.irregularBits >> e & 1) != 0);
  return p;
}

float Similarity(const Genome& a, const Genome& b) {
  int difference = 0;
  for (int k = 0; k < 3; ++k) difference += std::abs(a.bugColour[k] - b.bugColour[k]);
  return static_cast<float>(759 - difference) / 759.0f;
}

Estimate EstimatePartner(const Genome& a, const MemoryView& memory) { return EstimatePartner(ProfileOf(a), memory); }

float DecisionInput(const Genome& a, int indexSelection, Estimate estimate, float si) {
  return DecisionInput(ProfileOf(a), indexSelection, estimate, si);
}

float ResponseFunction(const ResponsePoints& points, bool irregular, float x) {
  return ResponseValue(CubicThrough(points, irregular), x);
}

Decision DecideFromEstimate(const Genome& a, Estimate estimate, float si, int ego, float q,
                            int indexSelection, bool roundToPure) {
  return DecideFromEstimate(ProfileOf(a), estimate, si, ego, q, indexSelection, roundToPure);
}

Decision PlayerDecision(const Genome& a, const MemoryView& memory, float si, int ego, float q,
                        int indexSelection, bool roundToPure) {
  return PlayerDecision(ProfileOf(a), memory, si, ego, q, indexSelection, roundToPure);
}

}  // namespace zorlan
