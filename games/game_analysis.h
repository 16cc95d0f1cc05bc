#pragma once
#include <array>
#include <string>

#include "engine/population_store.h"

namespace zorlan {

struct CatalogueGame {
  const char* text;       // list text, one leading blank
  float T1, T2, R1, R2, P1, P2, S1, S2;
};
extern const std::array<CatalogueGame, 8> kGameCatalogue;

GameAnalysis DeriveGameAnalysis(const PayoffMatrix& matrix);
void DeriveGameAnalysis(PopulationStore& s);
void SelectGame(PopulationStore& s, int index);
void SetEntries(PayoffMatrix& m, float T1, float T2, float R1, float R2, float P1, float P2, float S1, float S2);
void RandomiseMatrix(PopulationStore& s);
void RotateMatrix(PayoffMatrix& m);
void MirrorMatrix(PayoffMatrix& m);
void TakeRunSnapshot(PopulationStore& s);
float CalibrateDisposition(float x, float q);
int FollowerReply(float leaderMove, float leaderEquilibrium, float followerEquilibrium);
// Player i's (0 or 1) pay-off with own engine move u and the other's move v.
float Payoff(const PayoffCoefficients& c, float u, float v);
// (p - Min) / (Max - Min), or 1 when the extremes are equal. Inline: every meeting takes four.
inline float NormalisedPayoff(const GameAnalysis& a, int player, float payoff) {
  const float range = a.maxPayoff[player] - a.minPayoff[player];
  if (range == 0) return 1;
  return (payoff - a.minPayoff[player]) / range;
}

}  // namespace zorlan
