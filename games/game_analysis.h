#pragma once
#include <array>
#include <cmath>
#include <string>

#include "engine/number_text.h"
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
// Disp' from Disp and the equilibrium q: r = Int(Disp + 0.5), then r·q + 2·(Disp − r/2)·|r − q|
// when 0 < q < 1. Inline: every decision takes one.
inline float CalibrateDisposition(float x, float q) {
  if (q <= 0 || q >= 1) return x;
  const float y = x + 0.5f;
  // Int(y) for a disposition 0..1 without the general floor (NaN gives 0 either way).
  const float k = y >= 0.0f && y < 2.0f ? (y >= 1.0f ? 1.0f : 0.0f) : static_cast<float>(IntFloor(y));
  return k * q + (2 * (x - k / 2)) * std::fabs(k - q);
}
// The follower's reply to the leader's move: fixed by a pure equilibrium, else 1 exactly when
// the leader's move is at most its equilibrium.
inline int FollowerReply(float leaderMove, float leaderEquilibrium, float followerEquilibrium) {
  if (followerEquilibrium == 1) return 1;
  if (followerEquilibrium == 0) return 0;
  return leaderMove <= leaderEquilibrium ? 1 : 0;
}
// Player i's (0 or 1) pay-off with own engine move u and the other's move v.
float Payoff(const PayoffCoefficients& c, float u, float v);
// (p - Min) / range with range = Max - Min, or 1 when the range is 0.
inline float Success(float payoff, float min, float range) { return range == 0 ? 1.0f : (payoff - min) / range; }
// (p - Min) / (Max - Min), or 1 when the extremes are equal.
inline float NormalisedPayoff(const GameAnalysis& a, int player, float payoff) {
  return Success(payoff, a.minPayoff[player], a.maxPayoff[player] - a.minPayoff[player]);
}

}  // namespace zorlan
