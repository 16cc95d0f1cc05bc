// The generation's meetings worked out the plain way, beside the engine: arrays of the full
// worst-case shape, every meeting in the visiting order, each decision straight from the
// genome and estimate, the random re-pairing with its one-step search. After every generation of many
// set-ups each entry of the engine's memory must equal the plain one, over its whole index
// ranges, and so must the re-drawn lists, the out-today flags and the scores.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/neighbour_lists.h"
#include "engine/run_control.h"
#include "engine/option_changes.h"
#include "engine/neighbourhoods.h"
#include "games/game_analysis.h"
#include "strategies/decision.h"
#include "tests/engine/step_by_step_pairing.h"
#include "tests/engine/test_world.h"

namespace zorlan {
namespace {

// The generation's memory as rectangular arrays, N players, K neighbours, L, M.
struct PlainMemory {
  int n, k, l, m;
  // Entry -1 is the number of today's meetings reached, entry 0 the number of moves played, and
  // the entries from 1 a running count that rises with each move made as player 1.
  std::vector<int> counters;               // [p][-1..M]
  std::vector<int> table;                  // [p][0..K][0..2]: partner, record, 1 = met before
  std::vector<int> log;                    // [p][0..M][2..4]
  // Entry 0 of a Ci row holds how many moves the record has; running sums follow it. Row 0 is
  // never written, because records are numbered from 1, and self-games read it as an empty record.
  std::vector<float> pairCi, pairEi;       // [p][0..K][0..L]
  std::vector<float> historyCi, historyEi; // [p][0..M]
  std::vector<float> score;                // [p][0..1]

  // Players count from 1, hence n + 1 rows. The vectors start at zero, which the counts and
  // running sums rely on.
  PlainMemory(int n_, int k_, int l_, int m_)
      : n(n_), k(k_), l(l_), m(m_), counters((n + 1) * (m + 2)), table((n + 1) * (k + 1) * 3),
        log((n + 1) * (m + 1) * 3), pairCi((n + 1) * (k + 1) * (l + 1)), pairEi(pairCi.size()),
        historyCi((n + 1) * (m + 1)), historyEi(historyCi.size()), score((n + 1) * 2) {}
  int& Counter(int p, int i) { return counters[p * (m + 2) + i + 1]; }
  int& Table(int p, int j, int e) { return table[(p * (k + 1) + j) * 3 + e]; }
  int& Log(int p, int i, int e) { return log[(p * (m + 1) + i) * 3 + e - 2]; }
  float& PairCi(int p, int r, int i) { return pairCi[(p * (k + 1) + r) * (l + 1) + i]; }
  float& PairEi(int p, int r, int i) { return pairEi[(p * (k + 1) + r) * (l + 1) + i]; }
  float& HistoryCi(int p, int i) { return historyCi[p * (m + 1) + i]; }
  float& HistoryEi(int p, int i) { return historyEi[p * (m + 1) + i]; }
};

// Places a pay-off between the player's lowest and highest: with 1 and 5, a pay-off of 4 gives
// 0.75. When the two are equal the division would be by zero, so the result is 1.
float Normalised(const GameAnalysis& a, int player, float payoff) {
  if (a.maxPayoff[player] == a.minPayoff[player]) return 1;
  return (payoff - a.minPayoff[player]) / (a.maxPayoff[player] - a.minPayoff[player]);
}

// Player 1's and player 2's pay-offs of moves x1 and x2.
std::array<float, 2> Paid(const GameAnalysis& a, float x1, float x2) {
  // own goes with a player's own move, so x1 and x2 change places in the second line. With joint
  // 2, own -1, other 3 and base 1, moves 1 and 0.5 pay player 1 2.5.
  const PayoffCoefficients& k1 = a.coefficients[0];
  const PayoffCoefficients& k2 = a.coefficients[1];
  return {k1.joint * x1 * x2 + k1.own * x1 + k1.other * x2 + k1.base,
          k2.joint * x1 * x2 + k2.own * x2 + k2.other * x1 + k2.base};
}

// The mean of the last min(n, depth) values of running sums ci and ei.
Estimate PlainMean(const float* ci, const float* ei, int n, int depth) {
  // n equal to depth belongs here, because the other branch would subtract ci[0], which in a pair
  // record is the move count. Beyond that, n = 5 and depth = 3 give (ci[5] - ci[2]) / 3. Callers
  // make sure n is not 0.
  if (n <= depth) return {ci[n] / static_cast<float>(n), ei[n] / static_cast<float>(n)};
  return {(ci[n] - ci[n - depth]) / static_cast<float>(depth), (ei[n] - ei[n - depth]) / static_cast<float>(depth)};
}

// What `self` estimates of `partner` from their pair record or the partner's history.
Estimate PlainEstimate(PlainMemory& w, const Genome& g, int self, int record, int partner) {
  // Types below 16 look at the pair record and types other than 0 at the partner's history, so 1
  // to 15 try the pair first and then the history. If neither yields a move, the two fields of
  // uncerCopy give the estimate.
  const int type = SearchTypeBits(g.searchByte), depth = Depth(g.searchByte);
  const int pairMoves = static_cast<int>(w.PairCi(self, record, 0)), partnerMoves = w.Counter(partner, 0);
  if (type < 16 && pairMoves != 0) return PlainMean(&w.PairCi(self, record, 0), &w.PairEi(self, record, 0), pairMoves, depth);
  if (type != 0 && partnerMoves != 0)
    return PlainMean(&w.HistoryCi(partner, 0), &w.HistoryEi(partner, 0), partnerMoves, depth);
  return {static_cast<float>(LowField(g.uncerCopy)) / 100.0f, static_cast<float>(g.uncerCopy & kHighFieldMask) / 12800.0f};
}

// The client's estimate of the entrepreneur whose move it has just seen.
Estimate SeenEstimate(PlainMemory& w, const Genome& client, int c, int rc, int e, float seenCi, float seenEi) {
  // The seen move takes one place of the search depth, leaving d for recorded moves. At depth 1
  // there is no room for any, and the estimate is the seen move alone.
  const int d = Depth(client.searchByte) - 1;
  const int t = SearchTypeBits(client.searchByte);
  const int pairMoves = static_cast<int>(w.PairCi(c, rc, 0));
  const float *ci = nullptr, *ei = nullptr;
  int n = 0;
  if (d != 0 && t < 16 && pairMoves > 0) {
    ci = &w.PairCi(c, rc, 0), ei = &w.PairEi(c, rc, 0), n = pairMoves;
  } else if (d != 0 && t != 0 && w.Counter(e, 0) > 0) {
    ci = &w.HistoryCi(e, 0), ei = &w.HistoryEi(e, 0), n = w.Counter(e, 0);
  }
  if (ci == nullptr) return {seenCi, seenEi};
  // With depth 4, d is 3: two recorded moves give (ci[2] + seen) / 3, five give (ci[5] - ci[2] +
  // seen) / 4. A start of 0 also takes the first form, so that the count in ci[0] is not
  // subtracted.
  const int start = n - d;
  if (start < 1) return {(ci[n] + seenCi) / static_cast<float>(n + 1), (ei[n] + seenEi) / static_cast<float>(n + 1)};
  return {(ci[n] - ci[start] + seenCi) / static_cast<float>(d + 1), (ei[n] - ei[start] + seenEi) / static_cast<float>(d + 1)};
}

// The pair record keeps the partner's value but the history the player's own, since the history is
// what partners read about it. moves is the count before this move.
void Extend(PlainMemory& w, int p, int record, int moves, float own, float partners, float ei) {
  const int k = static_cast<int>(w.PairCi(p, record, 0));
  // A full record takes no more moves and its count stays at l. The count is written last: the
  // first sum starts from entry 0, which must still be 0 then. Values 0.5 and 0.25 leave 2, 0.5,
  // 0.75.
  if (k < w.l) {
    w.PairCi(p, record, k + 1) = w.PairCi(p, record, k) + partners;
    w.PairEi(p, record, k + 1) = w.PairEi(p, record, k) + ei;
    w.PairCi(p, record, 0) = static_cast<float>(k + 1);
  }
  w.HistoryCi(p, moves + 1) = w.HistoryCi(p, moves) + own;
  w.HistoryEi(p, moves + 1) = w.HistoryEi(p, moves) + ei;
}

int PlainMeeting(const PopulationStore& s, PlainMemory& w, int e, int c, int re, int rc) {
  const Settings& set = s.settings;
  const GameAnalysis& a = s.analysis;
  const Genome& ge = s.genome[Current][e];
  const Genome& gc = s.genome[Current][c];
  const int n1 = w.Counter(e, 0), n2 = w.Counter(c, 0);
  const float si = Similarity(ge, gc);
  const float q1 = a.equilibriumCoop[0], q2 = a.equilibriumCoop[1];
  const bool pure = set.options.playOnly0or1;
  const Decision d1 =
      DecideFromEstimate(ge, PlainEstimate(w, ge, e, re, c), si, q1 == 1.0f ? 1 : 0, q1, set.indexSelection, pure);
  // When q2 is neither 0 nor 1, ego2 answers the move seen: with q1 0.25, a move of 0.2 gives 1
  // and 0.3 gives 0. Without successive moves nothing was seen, and it is 0.
  const int ego2 = q2 == 1.0f ? 1 : q2 == 0.0f ? 0 : (set.successiveMoves && d1.move <= q1) ? 1 : 0;
  Decision d2;
  if (set.successiveMoves) {
    // The client has not moved yet, so its reply is assumed, by the same rule as ego2, in order to
    // value the move it has seen.
    const float y = q2 == 1.0f ? 1.0f : q2 == 0.0f ? 0.0f : (d1.move <= q1 ? 1.0f : 0.0f);
    const auto seen = Paid(a, d1.move, y);
    const float seenS1 = Normalised(a, 0, seen[0]);
    const float seenEi = 1.0f - std::fabs(seenS1 - Normalised(a, 1, seen[1]));
    const float seenCi = set.recordMode == 1 ? seenS1 : d1.disp;
    d2 = DecideFromEstimate(gc, SeenEstimate(w, gc, c, rc, e, seenCi, seenEi), si, ego2, q2, set.indexSelection, pure);
  } else {
    d2 = DecideFromEstimate(gc, PlainEstimate(w, gc, c, rc, e), si, ego2, q2, set.indexSelection, pure);
  }
  const auto p = Paid(a, d1.move, d2.move);
  const float s1 = Normalised(a, 0, p[0]), s2 = Normalised(a, 1, p[1]);
  const float ei = 1.0f - std::fabs(s1 - s2);
  // Entry 0 goes up before entry n1 is read, and on a first move these are the same entry. The
  // running count therefore starts from 1: a first move as player 1 writes 2, as player 2 writes
  // 1. Reordering these lines would change both.
  w.Counter(e, 0) = n1 + 1;
  w.Counter(c, 0) = n2 + 1;
  w.Counter(e, n1 + 1) = w.Counter(e, n1) + 1;
  w.Counter(c, n2 + 1) = w.Counter(c, n2);
  w.score[e * 2] += p[0];
  w.score[c * 2] += p[1];
  const float c1 = set.recordMode == 1 ? s1 : d1.disp, c2 = set.recordMode == 1 ? s2 : d2.disp;
  Extend(w, e, re, n1, c1, c2, ei);
  Extend(w, c, rc, n2, c2, c1, ei);
  // PlainIteration has already raised entry -1, so it names this meeting's row. Column 3 gets the
  // number of the partner's move, column 2 the role played.
  w.Log(e, w.Counter(e, -1), 3) = n2 + 1;
  w.Log(c, w.Counter(c, -1), 3) = n1 + 1;
  w.Log(e, w.Counter(e, -1), 2) = 1;
  w.Log(c, w.Counter(c, -1), 2) = 2;
  const float threshold = s.parameters.minSurviveToday;
  return (p[0] < threshold ? 1 : 0) | (p[1] < threshold ? 2 : 0);
}

// Every player still playing plays itself: its move as player 1 with no pair record and its own
// history as the partner's, paid player 1's pay-off against the same move.
void PlainSelfGames(const PopulationStore& s, PlainMemory& w, std::vector<uint8_t>& out, std::vector<int>& games) {
  const GameAnalysis& a = s.analysis;
  const float q1 = a.equilibriumCoop[0];
  for (int p = 1; p <= s.playerCount; ++p) {
    const Genome& g = s.genome[Current][p];
    if (g.searchByte >= 24 || out[p]) continue;
    // Record 0 is empty, so the estimate comes from the player's own history or its genome. The
    // move is not recorded, which is why these games are counted apart from entry 0.
    const Decision d = DecideFromEstimate(g, PlainEstimate(w, g, p, 0, p), 1.0f, q1 == 1.0f ? 1 : 0, q1,
                                          s.settings.indexSelection, s.settings.options.playOnly0or1);
    const float paid = Paid(a, d.move, d.move)[0];
    w.score[p * 2] += paid;
    ++games[p];
    if (paid < s.parameters.minSurviveToday) out[p] = 1;
  }
}

void PlainIteration(const PopulationStore& s, PlainMemory& w, std::vector<uint8_t>& out, int t) {
  const NeighbourLists lists(s);
  for (int k : PlayedSlots(s.settings.neighbourhoodInForce))
    for (int i = 1; i <= s.playerCount; ++i) {
      const int q = lists(i, k);
      // Both numbers go up even if the meeting is then not played. Later iterations find their
      // records by these numbers, and skipping one would shift the rest.
      const int mi = ++w.Counter(i, -1), mq = ++w.Counter(q, -1);
      int ri = mi, rq = mq;
      if (t == 0) {
        int metBefore = 0;
        // Looks for the first meeting with q and takes over both its records. If that was i's 1st
        // and q's 3rd, and this is i's 5th and q's 7th, the log gives 3 for q and the records are
        // 1 and 3.
        for (int j = 1; j < mi; ++j)
          if (w.Table(i, j, 0) == q && w.Table(i, j, 2) == 0) {
            metBefore = 1, ri = w.Table(i, j, 1), rq = w.Table(q, w.Log(i, j, 4), 1);
            break;
          }
        w.Table(i, mi, 0) = q, w.Table(i, mi, 1) = ri, w.Table(i, mi, 2) = metBefore;
        w.Table(q, mq, 0) = i, w.Table(q, mq, 1) = rq, w.Table(q, mq, 2) = metBefore;
      } else {
        // Each iteration repeats the same k meetings: with k = 4, meeting 10 in iteration t = 2
        // uses the record of meeting 2.
        ri = w.Table(i, mi - t * w.k, 1), rq = w.Table(q, mq - t * w.k, 1);
      }
      // Written for unplayed meetings too, because the search above follows it to the partner's
      // row.
      w.Log(i, mi, 4) = mq;
      w.Log(q, mq, 4) = mi;
      const Genome& gi = s.genome[Current][i];
      const Genome& gq = s.genome[Current][q];
      if (gi.searchByte >= 24 || gq.searchByte >= 24 || out[i] || out[q]) continue;
      const bool allPairs = s.settings.options.allPairs;
      const bool ei = IsEntrepreneur(s, Current, i), eq = IsEntrepreneur(s, Current, q);
      if (!allPairs && ei == eq) continue;
      // Without allPairs the entrepreneur is player 1; with it, i is player 1 whatever the roles.
      const bool iFirst = allPairs || ei;
      const int flags = iFirst ? PlainMeeting(s, w, i, q, ri, rq) : PlainMeeting(s, w, q, i, rq, ri);
      // Both marks were 0 to get here, so assigning cannot wipe out an earlier one.
      out[iFirst ? i : q] = flags & 1;
      out[iFirst ? q : i] = (flags & 2) != 0;
    }
}

struct PlainGeneration {
  PopulationStore store;  // lists re-drawn and out-today flags set
  PlainMemory memory;
};

// The meetings of the next generation of s, the plain way, from a copy of s.
PlainGeneration PlainMeetings(const PopulationStore& before) {
  PopulationStore s = before;
  const Settings& set = s.settings;
  // The counter goes up before the reseeding that takes it, and the reseeding comes before the
  // pairing, so that the plain copy draws the same numbers as the engine.
  ++s.run.generationCounter;
  ReseedForGeneration(s.random, s.run.generationCounter);
  s.run.outToday.assign(s.playerCount + 1, 0);
  for (int k : RandomSlots(set.neighbourhoodInForce)) StepByStepPairing(s, k);
  PlainMemory w(s.playerCount, set.neighbourCountInForce, set.pairMemoryLength, set.meetingsPerGeneration);
  std::vector<int> selfGames(s.playerCount + 1, 0);
  const bool selfPlay = set.options.selfPlay;
  for (int t = 0; t < set.iterations; ++t) {
    // Self-games follow the iteration's meetings, so they find its moves in the history and pass
    // over players it has put out.
    PlainIteration(s, w, s.run.outToday, t);
    if (selfPlay) PlainSelfGames(s, w, s.run.outToday, selfGames);
  }
  for (int p = 1; p <= s.playerCount; ++p) {
    const float total = w.score[p * 2];
    // A total of 6 from 4 moves and 2 self-games is 1 per move; with 4 neighbours and self-play it
    // is 6 / 5 = 1.2 per neighbour, whatever the number of iterations. A player with no games
    // keeps 0 per move.
    const int games = w.Counter(p, 0) + selfGames[p];
    if (set.payoffSumMode == PayoffSumMode::kTotal) w.score[p * 2 + 1] = total;
    if (set.payoffSumMode == PayoffSumMode::kPerMovePlayed && games > 0)
      w.score[p * 2 + 1] = total / static_cast<float>(games);
    if (set.payoffSumMode == PayoffSumMode::kPerNeighbour)
      w.score[p * 2 + 1] = total / static_cast<float>(w.k + (selfPlay ? 1 : 0));
  }
  return {std::move(s), std::move(w)};
}

// The first entry where the engine's memory differs from the plain one, or "".
std::string FirstDifference(const GenerationMemory& m, PlainMemory& w) {
  const auto at = [](const char* what, int p, int i, int j) {
    return std::string(what) + " [" + std::to_string(p) + "][" + std::to_string(i) + "][" + std::to_string(j) + "]";
  };
  // Compared first because the loops below index the engine's memory by the plain sizes. Floats
  // must match exactly, so a change in the order of adding on one side can show up as a
  // difference.
  if (m.players != w.n || m.neighbours != w.k || m.pairLength != w.l || m.meetings != w.m) return "shape";
  for (int p = 0; p <= w.n; ++p) {
    for (int i = -1; i <= w.m; ++i)
      if (m.MoveCounter(p, i) != w.Counter(p, i)) return at("MoveCounters", p, i, 0);
    for (int i = 0; i <= w.m; ++i)
      for (int e = 2; e <= 4; ++e)
        if (m.MeetingLog(p, i, e) != w.Log(p, i, e)) return at("MeetingLog", p, i, e);
    for (int j = 0; j <= w.k; ++j) {
      const TableEntry& e = m.MeetingTable(p, j);
      if (e.partner != w.Table(p, j, 0)) return at("MeetingTable partner", p, j, 0);
      if (e.record != w.Table(p, j, 1)) return at("MeetingTable record", p, j, 1);
      if (e.metBefore != (w.Table(p, j, 2) == 1)) return at("MeetingTable met before", p, j, 2);
    }
    for (int r = 0; r <= w.k; ++r)
      for (int i = 0; i <= w.l; ++i) {
        if (m.PairCi(p, r)[i] != w.PairCi(p, r, i)) return at("PairMemory Ci", p, r, i);
        if (m.PairEi(p, r)[i] != w.PairEi(p, r, i)) return at("PairMemory Ei", p, r, i);
      }
    for (int i = 0; i <= w.m; ++i) {
      if (m.HistoryCi(p)[i] != w.HistoryCi(p, i)) return at("MoveHistory Ci", p, i, 0);
      if (m.HistoryEi(p)[i] != w.HistoryEi(p, i)) return at("MoveHistory Ei", p, i, 0);
    }
    for (int e = 0; e <= 1; ++e)
      if (m.Score(p, e) != w.score[p * 2 + e]) return at("ScoreTable", p, e, 0);
  }
  return "";
}

// Beyond the catalogue: a game whose two players have different mixed equilibria (0.25, 0.5).
constexpr int kMixedGame = 8;

struct Case {
  int type, reserve, iterations;  // reserve 0: the one the type sets
  LatticeShape lattice;
  // indices is a mask of the three index checks: 5 checks the first and the third.
  int game, recordMode, indices;
  bool successive, pure, same;
  float surviveToday;
  bool allPairs = false, selfPlay = false;
  int sum = 2;  // 1 Total, 2 per move played, 3 per neighbour
};

std::string Describe(const Case& c) {
  return "type " + std::to_string(c.type) + " reserve " + std::to_string(c.reserve) + " iterations " +
         std::to_string(c.iterations) + " game " + std::to_string(c.game) + " record mode " +
         std::to_string(c.recordMode) + " indices " + std::to_string(c.indices) + (c.successive ? " successive" : "") +
         (c.pure ? " pure" : "") + (c.same ? " same" : "") + " today " + std::to_string(c.surviveToday) +
         (c.allPairs ? " all pairs" : "") + (c.selfPlay ? " self-play" : "") + " sum " + std::to_string(c.sum);
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  const LatticeShape small{3, 3, 2, 2}, oblong{4, 3, 2, 3}, tight{5, 4, 1, 1};
  for (int type = 0; type < 15; ++type) {
    cases.push_back({type, 0, 4, small, 0, 0, 3, false, false, false, 0});
    cases.push_back({type, 1, 3, oblong, 4, 1, 7, true, false, true, 0});
    cases.push_back({type, 2, 8, tight, 5, 0, 5, true, true, false, 0.6f});
    cases.push_back({type, 0, 2, small, 2, 1, 6, false, false, false, 1.5f});
    cases.push_back({type, 3, 5, oblong, 6, 0, 1, true, false, false, 0.3f});
    cases.push_back({type, 0, 1, tight, 1, 1, 2, false, true, false, 0});
    // Every neighbour pair playing, players playing themselves, each pay-off sum.
    cases.push_back({type, 0, 3, small, 0, 0, 7, false, false, false, 0, true, false, 2});
    cases.push_back({type, 2, 2, oblong, 5, 1, 3, true, false, true, 0.5f, true, true, 3});
    cases.push_back({type, 0, 4, tight, kMixedGame, 0, 7, false, false, false, 0.8f, false, true, 2});
    cases.push_back({type, 1, 2, small, 2, 0, 5, true, false, false, 0, true, true, 1});
  }
  cases.push_back({13, 1, 8, small, 0, 0, 4, false, false, false, 0});
  cases.push_back({14, 5, 6, oblong, 3, 1, 0, true, false, false, 0.4f});
  return cases;
}

TEST(PlainGeneration, EveryEntryOfTheMemoryMatchesTheEngine) {
  int played = 0, outToday = 0;
  for (const Case& c : Cases()) {
    PopulationStore s = CreatedWorld(static_cast<uint32_t>(900 + c.type * 7 + c.iterations), c.lattice);
    if (c.game == kMixedGame)
      SetEntries(s.matrix, 4, 5, 3, 2, 0, 0, 1, 1);
    else
      SelectGame(s, c.game);
    DeriveGameAnalysis(s);
    SimulationOptions& o = s.settings.options;
    o.successiveMoves = c.successive;
    o.playOnly0or1 = c.pure;
    for (int i = 0; i < 3; ++i) o.indexChecks[i] = (c.indices >> i) & 1;
    SetSameNeighbours(s, c.same);
    s.parameters.minSurviveToday = c.surviveToday;
    s.parameters.mutationFrequency = 0.2f;
    SelectType(s, c.type);
    // Comes after SelectType, which sets the type's own reserve and would replace this one.
    if (c.reserve > 0) SetReserve(s, c.reserve);
    s.settings.nextIterations = static_cast<uint8_t>(c.iterations);
    s.settings.recordMode = static_cast<uint8_t>(c.recordMode);
    o.allPairs = c.allPairs;
    o.selfPlay = c.selfPlay;
    ChooseSum(s, static_cast<PayoffSumMode>(c.sum - 1));
    ToggleRun(s, RunMode::OnTimer, kNoObservers);
    for (int g = 0; g < 3; ++g) {
      // Worked out before the tick, from the state the tick starts from. Each generation begins
      // again from the engine's store, so differences cannot build up from one to the next.
      PlainGeneration plain = PlainMeetings(s);
      TimerTick(s, kNoObservers);
      ASSERT_EQ(s.neighbourList, plain.store.neighbourList) << Describe(c) << " generation " << g;
      ASSERT_EQ(s.run.outToday, plain.store.run.outToday) << Describe(c) << " generation " << g;
      ASSERT_EQ(FirstDifference(s.memory, plain.memory), "") << Describe(c) << " generation " << g;
      for (int p = 1; p <= s.playerCount; ++p) {
        played += plain.memory.Counter(p, 0);
        outToday += s.run.outToday[p];
      }
    }
  }
  // Guards against an empty pass: if nobody had played, two untouched memories would match as
  // well.
  EXPECT_GT(played, 0);
  EXPECT_GT(outToday, 0) << "some set-ups end players' days";
}

}  // namespace
}  // namespace zorlan
