#include "engine/meeting.h"

#include <cmath>

#include "games/game_analysis.h"
#include "strategies/decision.h"

namespace zorlan {
namespace {

// One player's part of the generation's memory in a meeting, located once: its pair record
// with the partner and its own running sums.
struct Side {
  float* pairCi;
  float* pairEi;
  float* historyCi;
  float* historyEi;
  int moves;  // played so far this generation

  Side(GenerationMemory& m, int p, int record)
      : pairCi(m.PairCi(p, record)), pairEi(m.PairEi(p, record)), historyCi(m.HistoryCi(p)),
        historyEi(m.HistoryEi(p)), moves(m.MoveCounter(p, 0)) {}
  int PairCount() const { return static_cast<int>(pairCi[0]); }
};

// What a deciding player knows of its partner: their pair record and the partner's own sums.
MemoryView MemoryOf(const Side& self, const Side& partner) {
  return {self.PairCount(), self.pairCi, self.pairEi, partner.moves, partner.historyCi, partner.historyEi};
}

struct MovePayoffs {
  float p1, p2;
};

// Both pay-offs of moves x1 (player 1) and x2 (player 2), each term in the written order.
MovePayoffs Payoffs(const GameAnalysis& a, float x1, float x2) {
  const PayoffCoefficients& k1 = a.coefficients[0];
  const PayoffCoefficients& k2 = a.coefficients[1];
  return {k1.joint * x1 * x2 + k1.own * x1 + k1.other * x2 + k1.base,
          k2.joint * x1 * x2 + k2.own * x2 + k2.other * x1 + k2.base};
}

float Equity(float s1, float s2) { return 1.0f - std::fabs(s1 - s2); }

// Mean of the last `depth` recorded values and the one just observed.
float MeanWithObserved(const float* sums, int count, int depth, float observed) {
  const int start = count - depth;
  if (start < 1) return (sums[count] + observed) / static_cast<float>(count + 1);
  return (sums[count] - sums[start] + observed) / static_cast<float>(depth + 1);
}

// The client's estimate of an entrepreneur whose move it has just seen (successive moves).
Estimate SuccessiveEstimate(const DecisionProfile& clientProfile, const Side& client, const Side& entrepreneur,
                            float observedCi, float observedEi) {
  const int depth = clientProfile.depth - 1;
  const int type = clientProfile.searchType;
  const float *ci = nullptr, *ei = nullptr;
  int count = 0;
  if (depth != 0 && type < 16 && client.PairCount() > 0) {
    ci = client.pairCi, ei = client.pairEi, count = client.PairCount();
  } else if (depth != 0 && type != 0 && entrepreneur.moves > 0) {
    ci = entrepreneur.historyCi, ei = entrepreneur.historyEi, count = entrepreneur.moves;
  }
  if (ci == nullptr) return {observedCi, observedEi};
  return {MeanWithObserved(ci, count, depth, observedCi), MeanWithObserved(ei, count, depth, observedEi)};
}

// Extends the player's sums by one move: its own Ci, the partner's Ci and the meeting's Ei.
// A full pair record stops growing; the move still counts in the player's own sums.
void Record(Side& side, int pairLength, float ownCi, float partnerCi, float equity) {
  const int k = side.PairCount();
  if (k < pairLength) {
    side.pairCi[k + 1] = side.pairCi[k] + partnerCi;
    side.pairEi[k + 1] = side.pairEi[k] + equity;
    side.pairCi[0] = static_cast<float>(k + 1);
  }
  side.historyCi[side.moves + 1] = side.historyCi[side.moves] + ownCi;
  side.historyEi[side.moves + 1] = side.historyEi[side.moves] + equity;
}

// n1 and n2: the moves each side played before this one.
void TellSelectedPlayer(const PopulationStore& s, int e, int c, int n1, int n2, float si, const Decision& de,
                        const Decision& dc, SimulationObserver* observer) {
  const int selected = s.run.selectedPlayer;
  if (observer == nullptr || (selected != e && selected != c)) return;
  const bool entrepreneurSelected = selected == e;
  const Decision& own = entrepreneurSelected ? de : dc;
  const Decision& other = entrepreneurSelected ? dc : de;
  SelectedMeeting met;
  met.move = (entrepreneurSelected ? n1 : n2) + 1;
  met.si = si;
  met.ownCi = own.ci, met.ownEi = own.ei, met.ownDisp = own.disp, met.ownMove = own.move;
  met.partner = entrepreneurSelected ? c : e;
  met.partnerCi = other.ci, met.partnerEi = other.ei, met.partnerDisp = other.disp, met.partnerMove = other.move;
  observer->SelectedPlayerMet(met);
}

}  // namespace

uint8_t PlayMeeting(PopulationStore& s, int e, int c, int re, int rc, const EngineObservers& observers) {
  const Genome& ge = s.genome[Current][e];
  const Genome& gc = s.genome[Current][c];
  const MeetingPair pair{e, c, re, rc, s.memory.MoveCounter(e, -1), s.memory.MoveCounter(c, -1), Similarity(ge, gc)};
  return PlayMeeting(s, pair, ProfileOf(ge), ProfileOf(gc), observers);
}

uint8_t PlayMeeting(PopulationStore& s, const MeetingPair& pair, const DecisionProfile& pe, const DecisionProfile& pc,
                    const EngineObservers& observers) {
  GenerationMemory& m = s.memory;
  const Settings& settings = s.settings;
  const GameAnalysis& game = s.analysis;
  const int e = pair.e, c = pair.c;
  Side entrepreneur(m, e, pair.re), client(m, c, pair.rc);
  const int n1 = entrepreneur.moves, n2 = client.moves;
  const float si = pair.si;
  const float q1 = game.equilibriumCoop[0];
  const float q2 = game.equilibriumCoop[1];
  const bool pure = settings.options.playOnly0or1;

  const Decision de = PlayerDecision(pe, MemoryOf(entrepreneur, client), si, q1 == 1.0f ? 1 : 0, q1,
                                     settings.indexSelection, pure);
  const int clientEgo = q2 == 1.0f ? 1 : q2 == 0.0f ? 0 : (settings.successiveMoves && de.move <= q1) ? 1 : 0;
  Decision dc;
  if (settings.successiveMoves) {
    const float reply = static_cast<float>(FollowerReply(de.move, q1, q2));
    const MovePayoffs seen = Payoffs(game, de.move, reply);
    const float seenS1 = NormalisedPayoff(game, 0, seen.p1);
    const float seenEi = Equity(seenS1, NormalisedPayoff(game, 1, seen.p2));
    const float observedCi = settings.recordMode == 1 ? seenS1 : de.disp;
    dc = DecideFromEstimate(pc, SuccessiveEstimate(pc, client, entrepreneur, observedCi, seenEi), si,
                            clientEgo, q2, settings.indexSelection, pure);
  } else {
    dc = PlayerDecision(pc, MemoryOf(client, entrepreneur), si, clientEgo, q2, settings.indexSelection, pure);
  }

  const MovePayoffs paid = Payoffs(game, de.move, dc.move);
  const float s1 = NormalisedPayoff(game, 0, paid.p1);
  const float s2 = NormalisedPayoff(game, 1, paid.p2);
  const float ei = Equity(s1, s2);
  TellSelectedPlayer(s, e, c, n1, n2, si, de, dc, observers.simulation);

  uint8_t* const moves = m.MoveCounterRow(0);
  moves[e] = static_cast<uint8_t>(n1 + 1);
  moves[c] = static_cast<uint8_t>(n2 + 1);
  m.MoveCounter(e, n1 + 1) = static_cast<uint8_t>(m.MoveCounter(e, n1) + 1);
  m.MoveCounter(c, n2 + 1) = m.MoveCounter(c, n2);
  m.Score(e, 0) += paid.p1;
  m.Score(c, 0) += paid.p2;

  const float c1 = settings.recordMode == 1 ? s1 : de.disp;
  const float c2 = settings.recordMode == 1 ? s2 : dc.disp;
  Record(entrepreneur, m.pairLength, c1, c2, ei);
  Record(client, m.pairLength, c2, c1, ei);

  m.MeetingLog(e, pair.me, 3) = static_cast<int16_t>(n2 + 1);
  m.MeetingLog(c, pair.mc, 3) = static_cast<int16_t>(n1 + 1);
  m.MeetingLog(e, pair.me, 2) = 1;
  m.MeetingLog(c, pair.mc, 2) = 2;

  const float threshold = s.parameters.minSurviveToday;
  return static_cast<uint8_t>((paid.p1 < threshold ? kPlayer1OutToday : 0) | (paid.p2 < threshold ? kPlayer2OutToday : 0));
}

}  // namespace zorlan
