/*
 * Declares the decision steps that read a Genome directly, as overloads beside the DecisionProfile
 * versions.
 */
#pragma once
#include "engine/population_store.h"
#include "strategies/decision_profile.h"

namespace zorlan {

float Similarity(const Genome& a, const Genome& b);
Estimate EstimatePartner(const Genome& a, const MemoryView& memory);
float DecisionInput(const Genome& a, int indexSelection, Estimate estimate, float si);
float ResponseFunction(const ResponsePoints& points, bool irregular, float x);
// ego selects both the response points and the irregular bit; q is the equilibrium that calibrates
// the disposition into the move.
Decision PlayerDecision(const Genome& a, const MemoryView& memory, float si, int ego, float q,
                        int indexSelection, bool roundToPure);
// PlayerDecision with the estimate given (the client's estimate in successive moves).
Decision DecideFromEstimate(const Genome& a, Estimate estimate, float si, int ego, float q,
                            int indexSelection, bool roundToPure);


}  // namespace zorlan
