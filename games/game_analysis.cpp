#include "games/game_analysis.h"

#include <algorithm>
#include <cmath>

#include "engine/number_text.h"

namespace zorlan {

namespace {

// Player i's pay-off with its own matrix move a and the other's matrix move b (1 = cooperate).
float Entry(const PayoffMatrix& m, int i, int a, int b) {
  if (a == 1) return b == 1 ? m.R[i] : m.S[i];
  return b == 1 ? m.T[i] : m.P[i];
}

// 0 when defecting is never worse, 1 when cooperating is never worse, else 1/2.
float DominantMove(const PayoffMatrix& m, int i) {
  if (m.P[i] >= m.S[i] && m.T[i] >= m.R[i]) return 0;
  if (m.P[i] <= m.S[i] && m.T[i] <= m.R[i]) return 1;
  return 0.5f;
}

// The reply to a pure move of the other: 1 when `cooperate` pays more than `defect`, 0 when
// less, `tie` when equal.
float Reply(float cooperate, float defect, float tie) {
  if (cooperate > defect) return 1;
  if (cooperate < defect) return 0;
  return tie;
}

// Player i's probability that makes the other player j indifferent, to 3 decimals.
float MixedEquilibrium(const PayoffMatrix& m, int j) {
  const float quotient = (m.P[j] - m.S[j]) / (((m.R[j] - m.T[j]) + m.P[j]) - m.S[j]);
  return RoundDecimals(quotient, 3);
}

// Does player i's cooperating help the other player j, who cooperates with probability ej?
int16_t ProsocialMove(const PayoffMatrix& m, int j, float ej) {
  if (m.P[j] >= m.T[j] && m.S[j] >= m.R[j]) return 0;
  if (m.P[j] <= m.T[j] && m.S[j] <= m.R[j]) return 1;
  const float ifDefect = (1 - ej) * m.P[j] + ej * m.S[j];
  const float ifCooperate = (1 - ej) * m.T[j] + ej * m.R[j];
  return ifDefect < ifCooperate ? 1 : 0;
}

// The first cell in which both players get their largest pay-off, as (e1, e2); false if none.
bool CommonBest(const PayoffMatrix& m, const GameAnalysis& a, float& e1, float& e2) {
  const float max1 = a.maxPayoff[0], max2 = a.maxPayoff[1];
  if (m.P[0] == max1 && m.P[1] == max2) { e1 = 0; e2 = 0; return true; }
  if (m.T[0] == max1 && m.S[1] == max2) { e1 = 0; e2 = 1; return true; }
  if (m.S[0] == max1 && m.T[1] == max2) { e1 = 1; e2 = 0; return true; }
  if (m.R[0] == max1 && m.R[1] == max2) { e1 = 1; e2 = 1; return true; }
  return false;
}

void Equilibrium(const PayoffMatrix& m, float& e1, float& e2) {
  e1 = DominantMove(m, 0);
  e2 = DominantMove(m, 1);
  if (e1 == 0.5f && e2 == 0.5f) {
    e1 = MixedEquilibrium(m, 1);
    e2 = MixedEquilibrium(m, 0);
  } else if (e1 == 0.5f) {
    e1 = e2 == 0 ? Reply(m.S[0], m.P[0], e1) : Reply(m.R[0], m.T[0], e1);
  } else {
    e2 = e1 == 0 ? Reply(m.S[1], m.P[1], e2) : Reply(m.R[1], m.T[1], e2);
  }
}

PayoffCoefficients Coefficients(const PayoffMatrix& m, int i, const std::array<int16_t, 2>& moves) {
  // Matrix move of an engine move u of player k.
  auto matrixMove = [&](int k, int u) { return u == 1 ? moves[k] : 1 - moves[k]; };
  auto f = [&](int u, int v) { return Entry(m, i, matrixMove(i, u), matrixMove(1 - i, v)); };
  PayoffCoefficients c;
  c.base = f(0, 0);
  c.own = f(1, 0) - c.base;
  c.other = f(0, 1) - c.base;
  c.joint = ((f(1, 1) - f(1, 0)) - f(0, 1)) + c.base;
  return c;
}

std::array<std::string, 2> Labels(int player, int16_t prosocial) {
  const std::string prefix = "Player " + std::to_string(player) + " -> ";
  if (prosocial == 1) return {prefix + "1", prefix + "0"};
  return {prefix + "0", prefix + "1"};
}

}  // namespace

GameAnalysis DeriveGameAnalysis(const PayoffMatrix& m) {
  GameAnalysis a;
  for (int i = 0; i < 2; ++i) {
    a.maxPayoff[i] = std::max({m.T[i], m.R[i], m.P[i], m.S[i]});
    a.minPayoff[i] = std::min({m.T[i], m.R[i], m.P[i], m.S[i]});
  }
  float e1 = 0, e2 = 0;
  if (CommonBest(m, a, e1, e2)) {
    a.prosocialMove = {static_cast<int16_t>(e1), static_cast<int16_t>(e2)};
  } else {
    Equilibrium(m, e1, e2);
    a.prosocialMove = {ProsocialMove(m, 1, e2), ProsocialMove(m, 0, e1)};
  }
  const std::array<float, 2> e{e1, e2};
  for (int i = 0; i < 2; ++i) {
    a.equilibriumCoop[i] = a.prosocialMove[i] == 1 ? e[i] : 1 - e[i];
    a.coefficients[i] = Coefficients(m, i, a.prosocialMove);
  }
  const auto rows = Labels(1, a.prosocialMove[0]);
  const auto columns = Labels(2, a.prosocialMove[1]);
  a.moveLabels = {rows[0], rows[1], columns[0], columns[1]};
  return a;
}

void DeriveGameAnalysis(PopulationStore& s) { s.analysis = DeriveGameAnalysis(s.matrix); }

void SetEntries(PayoffMatrix& m, float T1, float T2, float R1, float R2, float P1, float P2, float S1,
                float S2) {
  m.T = {T1, T2};
  m.R = {R1, R2};
  m.P = {P1, P2};
  m.S = {S1, S2};
}

void RandomiseMatrix(PopulationStore& s) {
  ReseedFromClock(s.random);
  PayoffMatrix& m = s.matrix;
  for (float* entry : {&m.T[0], &m.T[1], &m.R[0], &m.R[1], &m.P[0], &m.P[1], &m.S[0], &m.S[1]})
    *entry = Uniform(s.random) * 10.0f;
}

void RotateMatrix(PayoffMatrix& m) {
  const PayoffMatrix old = m;
  SetEntries(m, old.P[1], old.R[0], old.S[1], old.T[0], old.T[1], old.S[0], old.R[1], old.P[0]);
}

void MirrorMatrix(PayoffMatrix& m) {
  std::swap(m.T, m.S);
  std::swap(m.R, m.P);
}

void TakeRunSnapshot(PopulationStore& s) {
  s.snapshot.equilibriumCoop = s.analysis.equilibriumCoop;
  s.snapshot.prosocialMove = s.analysis.prosocialMove;
  s.snapshot.coefficients = s.analysis.coefficients;
}

float Payoff(const PayoffCoefficients& c, float u, float v) {
  return (((c.joint * u) * v + c.own * u) + c.other * v) + c.base;
}


}  // namespace zorlan
