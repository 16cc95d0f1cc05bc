#pragma once
// A decision worked out from a player's genome once (DecisionProfile), and its steps.
#include <array>
#include <cmath>

#include "games/game_analysis.h"
#include "strategies/genome.h"

namespace zorlan {

// A player's memory of a partner: its pair record and the partner's own record (running sums
// of Ci and Ei, 1-based: [k] holds the sums after the k-th move).
struct MemoryView {
  int pairCount = 0;
  const SumPair* pair = nullptr;
  int partnerCount = 0;
  const SumPair* partner = nullptr;
};

struct Estimate {
  float ci = 0;
  float ei = 0;
};

struct Decision {
  float ci = 0;    // estimated Ci of the partner
  float ei = 0;    // estimated Ei
  float disp = 0;  // Disp
  float move = 0;  // Disp', the move played
};

// One response function with its cubic's coefficients worked out (step 4 of a decision).
struct ResponseCubic {
  float y0 = 0, x1 = 0, x2 = 0;  // the points as fractions
  float a = 0, b = 0, c = 0;     // Newton's divided differences
  bool irregular = false;
};

// Everything a decision reads from a genome, unpacked and divided once. A genome stays the same
// through a generation while its player meets up to 192 partners, so a generation works these
// out once per player; each value is the same float expression a decision would evaluate.
struct DecisionProfile {
  int searchType = 0;            // SearchType bits 3-4
  int depth = 0;
  float uncerCi = 0, uncerEi = 0;
  float aimC = 0, aimE = 0, aimS = 0;  // 1 - ValIC, 1 - ValIA, 1 - ValIP
  float senIC = 0, senIA = 0, senIP = 0;
  std::array<ResponseCubic, 2> ego{};
};

DecisionProfile ProfileOf(const Genome& a);
ResponseCubic CubicThrough(const ResponsePoints& points, bool irregular);
// A response function without slope or curve gives the same value at every (finite) input: a
// player whose two are flat decides the same whatever its memory holds.
inline bool IsFlat(const ResponseCubic& k) { return k.a == 0.0f && k.b == 0.0f && k.c == 0.0f; }

// The steps of a decision from a worked-out profile, inline: a meeting makes two of them.

// Mean of the last min(count, depth) entries of a series of running sums.
inline Estimate MeanOfLast(const SumPair* sums, int count, int depth) {
  if (count <= depth) {
    const float n = static_cast<float>(count);
    return {sums[count].ci / n, sums[count].ei / n};
  }
  const float d = static_cast<float>(depth);
  return {(sums[count].ci - sums[count - depth].ci) / d, (sums[count].ei - sums[count - depth].ei) / d};
}

inline Estimate EstimatePartner(const DecisionProfile& a, const MemoryView& memory) {
  if (a.searchType < 16 && memory.pairCount != 0) return MeanOfLast(memory.pair, memory.pairCount, a.depth);
  if (a.searchType != 0 && memory.partnerCount != 0) return MeanOfLast(memory.partner, memory.partnerCount, a.depth);
  return {a.uncerCi, a.uncerEi};
}

inline float DecisionInput(const DecisionProfile& a, int indexSelection, Estimate estimate, float si) {
  const float dC = std::fabs(estimate.ci - a.aimC);
  const float dE = std::fabs(estimate.ei - a.aimE);
  const float dS = std::fabs(si - a.aimS);
  switch (indexSelection) {
    case 1: return dC;
    case 2: return dE;
    case 4: return dS;
    case 3: return a.senIC * dC + (1.0f - a.senIC) * dE;
    case 5: return a.senIC * dC + (1.0f - a.senIC) * dS;
    case 6: return a.senIA * dE + (1.0f - a.senIA) * dS;
    case 7: return a.senIC * dC + a.senIA * dE + a.senIP * dS;
    default: return 1.0f;
  }
}

// The cubic at x, clamped or folded into [0, 1].
inline float ResponseValue(const ResponseCubic& k, float x) {
  float f = ((k.y0 + k.a * x) + (k.b * x) * (x - k.x1)) + ((k.c * x) * (x - k.x1)) * (x - k.x2);
  if (f > 1.0f) {
    if (!k.irregular) return 1.0f;
    f = 2.0f - f;
    return f < 0.0f ? 0.0f : f;
  }
  if (f < 0.0f) {
    if (!k.irregular) return 0.0f;
    f = -f;
    return f > 1.0f ? 1.0f : f;
  }
  return f;
}

inline Decision DecideFromEstimate(const DecisionProfile& a, Estimate estimate, float si, int ego, float q,
                                   int indexSelection, bool roundToPure) {
  const float x = DecisionInput(a, indexSelection, estimate, si);
  float disp = ResponseValue(a.ego[ego], x);
  if (roundToPure) disp = disp < 0.5f ? 0.0f : 1.0f;
  return {estimate.ci, estimate.ei, disp, CalibrateDisposition(disp, q)};
}

inline Decision PlayerDecision(const DecisionProfile& a, const MemoryView& memory, float si, int ego, float q,
                               int indexSelection, bool roundToPure) {
  return DecideFromEstimate(a, EstimatePartner(a, memory), si, ego, q, indexSelection, roundToPure);
}

}  // namespace zorlan
