/*
 * Plays one meeting of two dispositions and turns the result into display texts. Each disposition
 * is first calibrated with its player's equilibrium, then the moves go through Payoff and
 * NormalisedPayoff into an Outcome. For a sequential order the leader-and-follower result is
 * written first, in brackets, and the simultaneous result is appended behind it.
 */
#include "games/pair_test.h"

#include "engine/number_text.h"
#include "games/game_analysis.h"

namespace zorlan {

namespace {

std::string Text(float x) { return RoundedText(x, 3); }

// Literal, number, literal. Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on
// "literal" + std::string.
std::string Enclosed(const char* before, const std::string& number, const char* after) {
  std::string text(before);
  text += number;
  text += after;
  return text;
}
std::string Bracketed(float x) { return Enclosed("(", Text(x), ") "); }

// Player 1's share of equality: (s2 - s1 + 1) / 2; player 2's is 1 minus it.
float Equality(float s1, float s2) { return ((s2 - s1) + 1.0f) / 2.0f; }

// Pay-offs p1, p2 in matrix units, and the same pay-offs normalised by each player's own extremes
// as s1, s2.
struct Outcome {
  float p1, p2, s1, s2;
};

// u1, u2: the moves actually played by player 1 and player 2.
Outcome Play(const GameAnalysis& a, float u1, float u2) {
  Outcome o{};
  o.p1 = Payoff(a.coefficients[0], u1, u2);
  // Payoff expects the player's own move first, so the moves swap places for player 2.
  o.p2 = Payoff(a.coefficients[1], u2, u1);
  o.s1 = NormalisedPayoff(a, 0, o.p1);
  o.s2 = NormalisedPayoff(a, 1, o.p2);
  return o;
}

// Assigns rather than appends, so it must run before the simultaneous texts are added. Both
// pay-offs are written, but success and equality only for the leader.
void WriteSequential(const GameAnalysis& a, float d1, float d2, MoveOrder order, PairTestTexts& t) {
  const float q1 = a.equilibriumCoop[0];
  const float q2 = a.equilibriumCoop[1];
  Outcome o{};
  if (order == MoveOrder::MeFirst) {
    const float reply = static_cast<float>(FollowerReply(d1, q1, q2));
    o = Play(a, d1, reply);
    t.success[0] = Bracketed(o.s1);
    t.equality[0] = Bracketed(Equality(o.s1, o.s2));
  } else {
    const float reply = static_cast<float>(FollowerReply(d2, q2, q1));
    o = Play(a, reply, d2);
    t.success[1] = Bracketed(o.s2);
    // The two shares add up to 1: with s1 = 1 and s2 = 0.5, player 1 has 0.25 and player 2 has
    // 0.75.
    t.equality[1] = Bracketed(1.0f - Equality(o.s1, o.s2));
  }
  t.payoffs[0] = Bracketed(o.p1);
  t.payoffs[1] = Bracketed(o.p2);
}

}  // namespace

PairTestTexts RunPairTest(const GameAnalysis& a, float x1, float x2, MoveOrder order) {
  PairTestTexts t;
  for (int i = 0; i < 2; ++i) t.anchors[i] = Enclosed("0 / ", RoundedText(a.equilibriumCoop[i], 2), " / 1");
  const float d1 = CalibrateDisposition(x1, a.equilibriumCoop[0]);
  const float d2 = CalibrateDisposition(x2, a.equilibriumCoop[1]);
  if (order != MoveOrder::Simultaneous) WriteSequential(a, d1, d2, order, t);

  t.moves[0] = Enclosed("[", Text(d1), "]");
  t.moves[1] = Enclosed("[", Text(d2), "]");
  const Outcome o = Play(a, d1, d2);
  // Without a sequential part these strings are still empty, so += leaves just the plain number.
  t.payoffs[0] += Text(o.p1);
  t.payoffs[1] += Text(o.p2);
  t.success[0] += Text(o.s1);
  t.success[1] += Text(o.s2);
  const float e = Equality(o.s1, o.s2);
  t.equality[0] += Text(e);
  t.equality[1] += Text(1.0f - e);
  return t;
}

}  // namespace zorlan
