#include "engine/meeting.h"

#include <cmath>

#include "games/game_analysis.h"
#include "strategies/decision.h"

namespace zorlan {
namespace {

// One player's part of the generation's memory in a meeting, located once: its pair record
// with the partner, its own running sums and its moves.
struct Side {
  SumPair* record;
  SumPair* history;
  MoveEntry* moves;  // move n at [n - 1]
  int played;        // moves played so far this generation

  Side(GenerationMemory& m, int p, int r)
      : record(m.RecordSums(p, r)), history(m.HistorySums(p)), moves(m.Moves(p)), played(m.movesPlayed[p]) {}
  int PairCount() const { return static_cast<int>(record[0].ci); }
};

// What a deciding player knows of its partner: their pair record and the partner's own sums.
MemoryView MemoryOf(const Side& self, const Side& partner) {
  return {self.PairCount(), self.record, partner.played, partner.history};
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
float MeanWithObserved(float sum, float earlier, int count, int depth, float observed) {
  const int start = count - depth;
  if (start < 1) return (sum + observed) / static_cast<float>(count + 1);
  return (sum - earlier + observed) / static_cast<float>(depth + 1);
}

// The client's estimate of an entrepreneur whose move it has just seen (successive moves).
Estimate SuccessiveEstimate(const DecisionProfile& clientProfile, const Side& client, const Side& entrepreneur,
                            float observedCi, float observedEi) {
  const int depth = clientProfile.depth - 1;
  const int type = clientProfile.searchType;
  const SumPair* sums = nullptr;
  int count = 0;
  if (depth != 0 && type < 16 && client.PairCount() > 0) {
    sums = client.record, count = client.PairCount();
  } else if (depth != 0 && type != 0 && entrepreneur.played > 0) {
    sums = entrepreneur.history, count = entrepreneur.played;
  }
  if (sums == nullptr) return {observedCi, observedEi};
  const SumPair& earlier = sums[count - depth < 1 ? 0 : count - depth];
  return {MeanWithObserved(sums[count].ci, earlier.ci, count, depth, observedCi),
          MeanWithObserved(sums[count].ei, earlier.ei, count, depth, observedEi)};
}

// Extends the player's sums by one move: its own Ci, the partner's Ci and the meeting's Ei.
// A full pair record stops growing; the move still counts in the player's own sums.
void Record(Side& side, int pairLength, float ownCi, float partnerCi, float equity) {
  const int k = side.PairCount();
  if (k < pairLength) {
    side.record[k + 1] = {side.record[k].ci + partnerCi, side.record[k].ei + equity};
    side.record[0].ci = static_cast<float>(k + 1);
  }
  side.history[side.played + 1] = {side.history[side.played].ci + ownCi, side.history[side.played].ei + equity};
}

// The move's counters and log: role, 1 + the moves made as player 1 (at the first move
// counted from the just-updated move count), the partner's moves after it, the meeting.
void LogMove(Side& side, uint8_t role, int partnerMoves, int meeting) {
  const int n = side.played;
  const int firstMoves = (n == 0 ? 1 : side.moves[n - 1].firstMoves) + (role == 1 ? 1 : 0);
  side.moves[n] = {static_cast<uint8_t>(firstMoves), static_cast<uint8_t>(partnerMoves), static_cast<uint8_t>(meeting), role};
}

void OfferDisplay(const MeetingRules& rules, int e, int c, int n1, int n2, float si, const Decision& de,
                  const Decision& dc) {
  const int selected = rules.selectedPlayer;
  if (rules.window == nullptr || (selected != e && selected != c)) return;
  const bool entrepreneurShown = selected == e;
  const Decision& own = entrepreneurShown ? de : dc;
  const Decision& other = entrepreneurShown ? dc : de;
  MeetingDisplay shown;
  shown.row = (entrepreneurShown ? n1 : n2) + 2;
  shown.si = si;
  shown.ownCi = own.ci, shown.ownEi = own.ei, shown.ownDisp = own.disp, shown.ownMove = own.move;
  shown.partner = entrepreneurShown ? c : e;
  shown.partnerCi = other.ci, shown.partnerEi = other.ei, shown.partnerDisp = other.disp, shown.partnerMove = other.move;
  rules.window->ShowMeeting(shown);
}

}  // namespace

MeetingRules RulesOf(const PopulationStore& s, const EngineObservers& observers) {
  const Settings& settings = s.settings;
  return {&s.analysis,
          settings.indexSelection,
          settings.recordMode == 1,
          settings.successiveMoves,
          settings.options.playOnly0or1,
          s.parameters.minSurviveToday,
          s.run.selectedPlayer,
          observers.simulation};
}

uint8_t PlayMeeting(PopulationStore& s, int e, int c, int re, int rc, const EngineObservers& observers) {
  const Genome& ge = s.genome[Current][e];
  const Genome& gc = s.genome[Current][c];
  const MeetingPair pair{e, c, re, rc, s.memory.meetingsSoFar[e], s.memory.meetingsSoFar[c], Similarity(ge, gc)};
  return PlayMeeting(s.memory, RulesOf(s, observers), pair, ProfileOf(ge), ProfileOf(gc));
}

uint8_t PlayMeeting(GenerationMemory& m, const MeetingRules& rules, const MeetingPair& pair, const DecisionProfile& pe,
                    const DecisionProfile& pc) {
  const GameAnalysis& game = *rules.game;
  const int e = pair.e, c = pair.c;
  Side entrepreneur(m, e, pair.re), client(m, c, pair.rc);
  const int n1 = entrepreneur.played, n2 = client.played;
  const float si = pair.si;
  const float q1 = game.equilibriumCoop[0];
  const float q2 = game.equilibriumCoop[1];
  const bool pure = rules.roundToPure;

  const Decision de = PlayerDecision(pe, MemoryOf(entrepreneur, client), si, q1 == 1.0f ? 1 : 0, q1,
                                     rules.indexSelection, pure);
  const int clientEgo = q2 == 1.0f ? 1 : q2 == 0.0f ? 0 : (rules.successiveMoves && de.move <= q1) ? 1 : 0;
  Decision dc;
  if (rules.successiveMoves) {
    const float reply = static_cast<float>(FollowerReply(de.move, q1, q2));
    const MovePayoffs seen = Payoffs(game, de.move, reply);
    const float seenS1 = NormalisedPayoff(game, 0, seen.p1);
    const float seenEi = Equity(seenS1, NormalisedPayoff(game, 1, seen.p2));
    const float observedCi = rules.recordSuccess ? seenS1 : de.disp;
    dc = DecideFromEstimate(pc, SuccessiveEstimate(pc, client, entrepreneur, observedCi, seenEi), si, clientEgo, q2,
                            rules.indexSelection, pure);
  } else {
    dc = PlayerDecision(pc, MemoryOf(client, entrepreneur), si, clientEgo, q2, rules.indexSelection, pure);
  }

  const MovePayoffs paid = Payoffs(game, de.move, dc.move);
  const float s1 = NormalisedPayoff(game, 0, paid.p1);
  const float s2 = NormalisedPayoff(game, 1, paid.p2);
  const float ei = Equity(s1, s2);
  OfferDisplay(rules, e, c, n1, n2, si, de, dc);

  m.Score(e, 0) += paid.p1;
  m.Score(c, 0) += paid.p2;
  const float c1 = rules.recordSuccess ? s1 : de.disp;
  const float c2 = rules.recordSuccess ? s2 : dc.disp;
  Record(entrepreneur, m.pairLength, c1, c2, ei);
  Record(client, m.pairLength, c2, c1, ei);
  LogMove(entrepreneur, 1, n2 + 1, pair.me);
  LogMove(client, 2, n1 + 1, pair.mc);
  m.movesPlayed[e] = static_cast<uint8_t>(n1 + 1);
  m.movesPlayed[c] = static_cast<uint8_t>(n2 + 1);

  const float threshold = rules.minSurviveToday;
  return static_cast<uint8_t>((paid.p1 < threshold ? kPlayer1OutToday : 0) | (paid.p2 < threshold ? kPlayer2OutToday : 0));
}

}  // namespace zorlan
