#pragma once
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

float Similarity(const Genome& a, const Genome& b);
Estimate EstimatePartner(const Genome& a, const MemoryView& memory);
float DecisionInput(const Genome& a, int indexSelection, Estimate estimate, float si);
float ResponseFunction(const ResponsePoints& points, bool irregular, float x);
Decision PlayerDecision(const Genome& a, const MemoryView& memory, float si, int ego, float q,
                        int indexSelection, bool roundToPure);
// PlayerDecision with the estimate given (the client's estimate in successive moves).
Decision DecideFromEstimate(const Genome& a, Estimate estimate, float si, int ego, float q,
                            int indexSelection, bool roundToPure);

}  // namespace zorlan
