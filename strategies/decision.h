#pragma once
#include <array>

#include "engine/population_store.h"

namespace zorlan {

// A player's memory of a partner: its pair record and the partner's own record (running sums,
// 1-based: Ci[k] is the sum after the k-th move).
struct MemoryView {
  int pairCount = 0;
  const float* pairCi = nullptr;
  const float* pairEi = nullptr;
  int partnerCount = 0;
  const float* partnerCi = nullptr;
  const float* partnerEi = nullptr;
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
// The cubic at x, clamped or folded into [0, 1].
float ResponseValue(const ResponseCubic& cubic, float x);

float Similarity(const Genome& a, const Genome& b);
Estimate EstimatePartner(const Genome& a, const MemoryView& memory);
float DecisionInput(const Genome& a, int indexSelection, Estimate estimate, float si);
float ResponseFunction(const ResponsePoints& points, bool irregular, float x);
Decision PlayerDecision(const Genome& a, const MemoryView& memory, float si, int ego, float q,
                        int indexSelection, bool roundToPure);
// PlayerDecision with the estimate given (the client's estimate in successive moves).
Decision DecideFromEstimate(const Genome& a, Estimate estimate, float si, int ego, float q,
                            int indexSelection, bool roundToPure);
// The same three from a worked-out profile.
Estimate EstimatePartner(const DecisionProfile& a, const MemoryView& memory);
Decision PlayerDecision(const DecisionProfile& a, const MemoryView& memory, float si, int ego, float q,
                        int indexSelection, bool roundToPure);
Decision DecideFromEstimate(const DecisionProfile& a, Estimate estimate, float si, int ego, float q,
                            int indexSelection, bool roundToPure);

}  // namespace zorlan
