#include "engine/meeting.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "games/game_analysis.h"
#include "strategies/decision.h"

namespace zorlan {
namespace {

// The room of records 1..r-1 of a row of recordRoom. Read eight bytes at a time, the bytes past
// r - 1 masked off, wherever the array holds the 24 bytes after the row's first; one byte at a
// time near its end.
int32_t RoomBefore(const MeetingMemory& m, int row, int r) {
  static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");
  const uint8_t* const room = m.recordRoom + row + 1;
  const int before = r - 1;
  if (row + 1 + 3 * 8 > m.recordRoomBytes) {
    int32_t sum = 0;
    for (int k = 0; k < before; ++k) sum += room[k];
    return sum;
  }
  constexpr uint64_t kEvenBytes = 0x00FF00FF00FF00FFu;
  uint64_t lanes = 0;  // four sums of 16 bits
  for (int i = 0; i < 3; ++i) {
    uint64_t word;
    std::memcpy(&word, room + 8 * i, 8);
    const int bytes = std::clamp(before - 8 * i, 0, 8);
    word &= bytes == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * bytes)) - 1;
    lanes += (word & kEvenBytes) + (word >> 8 & kEvenBytes);
  }
  return static_cast<int32_t>(lanes * 0x0001000100010001u >> 48);
}

// Where p's record r stands in the sums, as its entry [0]: after p's history and its records
// before r.
int32_t RecordBase(const MeetingMemory& m, int p, int r) {
  return m.historyStart[p] + (m.moveStart[p + 1] - m.moveStart[p]) + RoomBefore(m, p * m.rowLength, r);
}

// The trade with its records found from the room of the records before them, Similarity si and
// its meeting of fixed decisions `fixed`.
LocatedTrade Locate(const MeetingMemory& m, const TradeMeeting& t, float si, int fixed = -1) {
  return {t, RecordBase(m, t.e, t.re), RecordBase(m, t.c, t.rc), t.e * m.rowLength + t.re, t.c * m.rowLength + t.rc,
          si, fixed};
}

// One player's part of the generation's memory in a meeting, located once: its pair record
// r with the partner (its entry [0] at recordBase), its own running sums and its moves.
struct Side {
  SumPair* history;  // entries [1..], [0] not stored
  SumPair* record;   // likewise
  uint8_t* countAt;  // where the record's move count is kept
  MoveEntry* moves;  // move n at [n - 1]
  int count;         // moves in the pair record
  int played;        // moves played so far this generation

  Side(const MeetingMemory& m, int p, int32_t recordBase, int32_t countRow)
      : history(m.sums + m.historyStart[p]), record(m.sums + recordBase), countAt(m.recordCount + countRow),
        moves(m.moveLog + m.moveStart[p]), count(*countAt), played(m.movesPlayed[p]) {}
};

// What a deciding player knows of its partner: their pair record and the partner's own sums.
MemoryView MemoryOf(const Side& self, const Side& partner) { return {self.count, self.record, partner.played, partner.history}; }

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
  if (depth != 0 && type < 16 && client.count > 0) {
    sums = client.record, count = client.count;
  } else if (depth != 0 && type != 0 && entrepreneur.played > 0) {
    sums = entrepreneur.history, count = entrepreneur.played;
  }
  if (sums == nullptr) return {observedCi, observedEi};
  const SumPair earlier = count - depth < 1 ? SumPair{} : sums[count - depth];
  return {MeanWithObserved(sums[count].ci, earlier.ci, count, depth, observedCi),
          MeanWithObserved(sums[count].ei, earlier.ei, count, depth, observedEi)};
}

// Extends the player's sums by one move: its own Ci, the partner's Ci and the meeting's Ei;
// logs the move with its role, the partner's moves after it and the meeting's number. A full
// pair record stops growing; the move still counts in the player's own sums.
[[gnu::always_inline]] inline void Record(const Side& side, int pairLength, float ownCi, float partnerCi,
                                          float equity, uint8_t role, int partnerMoves, int meeting) {
  const int k = side.count;
  if (k < pairLength) {
    const SumPair last = k == 0 ? SumPair{} : side.record[k];
    side.record[k + 1] = {last.ci + partnerCi, last.ei + equity};
    *side.countAt = static_cast<uint8_t>(k + 1);
  }
  const int n = side.played;
  const SumPair last = n == 0 ? SumPair{} : side.history[n];
  side.history[n + 1] = {last.ci + ownCi, last.ei + equity};
  side.moves[n] = {role, static_cast<uint8_t>(partnerMoves), static_cast<uint8_t>(meeting)};
}

// The meeting as the SelectedPlayer played it, told to the follower; out of line, as few
// meetings are the selected player's. n1 and n2: the moves each side played before this one.
[[gnu::cold, gnu::noinline]] void TellSelectedPlayer(const MeetingRules& rules, int e, int c, int n1, int n2,
                                                     float si, const Decision& de, const Decision& dc) {
  const bool entrepreneurSelected = rules.selectedPlayer == e;
  const Decision& own = entrepreneurSelected ? de : dc;
  const Decision& other = entrepreneurSelected ? dc : de;
  SelectedMeeting met;
  met.move = (entrepreneurSelected ? n1 : n2) + 1;
  met.si = si;
  met.ownCi = own.ci, met.ownEi = own.ei, met.ownDisp = own.disp, met.ownMove = own.move;
  met.partner = entrepreneurSelected ? c : e;
  met.partnerCi = other.ci, met.partnerEi = other.ei, met.partnerDisp = other.disp, met.partnerMove = other.move;
  rules.follower->SelectedPlayerMet(met);
}

// One instance with successive moves and one without, inlined into the loops over the trades
// (about 1 % faster than kept out of line in the benchmarks of the largest world).
template <bool Successive>
[[gnu::always_inline]] inline uint8_t Meet(const MeetingMemory& m, const MeetingRules& rules, const LocatedTrade& pair,
                                           int later, const DecisionProfile& pe, const DecisionProfile& pc) {
  const GameAnalysis& game = *rules.game;
  const TradeMeeting& t = pair.trade;
  const int e = t.e, c = t.c;
  const Side entrepreneur(m, e, pair.recordE, pair.countE), client(m, c, pair.recordC, pair.countC);
  const int n1 = entrepreneur.played, n2 = client.played;
  const float si = pair.si;
  const float q1 = rules.q1, q2 = rules.q2;
  const bool pure = rules.roundToPure;

  const Decision de =
      PlayerDecision(pe, MemoryOf(entrepreneur, client), si, rules.entrepreneurEgo, q1, rules.indexSelection, pure);
  const int clientEgo = rules.clientEgo >= 0 ? rules.clientEgo : de.move <= q1 ? 1 : 0;
  Decision dc;
  if constexpr (Successive) {
    const float reply = static_cast<float>(FollowerReply(de.move, q1, q2));
    const MovePayoffs seen = Payoffs(game, de.move, reply);
    const float seenS1 = Success(seen.p1, rules.minPayoff[0], rules.payoffRange[0]);
    const float seenEi = Equity(seenS1, Success(seen.p2, rules.minPayoff[1], rules.payoffRange[1]));
    const float observedCi = rules.recordSuccess ? seenS1 : de.disp;
    dc = DecideFromEstimate(pc, SuccessiveEstimate(pc, client, entrepreneur, observedCi, seenEi), si, clientEgo, q2,
                            rules.indexSelection, pure);
  } else {
    dc = PlayerDecision(pc, MemoryOf(client, entrepreneur), si, clientEgo, q2, rules.indexSelection, pure);
  }

  const MovePayoffs paid = Payoffs(game, de.move, dc.move);
  const float s1 = Success(paid.p1, rules.minPayoff[0], rules.payoffRange[0]);
  const float s2 = Success(paid.p2, rules.minPayoff[1], rules.payoffRange[1]);
  const float ei = Equity(s1, s2);
  if (rules.follower != nullptr && (rules.selectedPlayer == e || rules.selectedPlayer == c))
    TellSelectedPlayer(rules, e, c, n1, n2, si, de, dc);

  m.scores[2 * e] += paid.p1;
  m.scores[2 * c] += paid.p2;
  const float c1 = rules.recordSuccess ? s1 : de.disp;
  const float c2 = rules.recordSuccess ? s2 : dc.disp;
  Record(entrepreneur, m.pairLength, c1, c2, ei, 1, n2 + 1, t.me + later);
  Record(client, m.pairLength, c2, c1, ei, 2, n1 + 1, t.mc + later);
  m.movesPlayed[e] = static_cast<uint8_t>(n1 + 1);
  m.movesPlayed[c] = static_cast<uint8_t>(n2 + 1);

  const float threshold = rules.minSurviveToday;
  return static_cast<uint8_t>((paid.p1 < threshold ? kPlayer1OutToday : 0) | (paid.p2 < threshold ? kPlayer2OutToday : 0));
}

// A meeting whose outcome is known: paid, recorded and counted as Meet would.
uint8_t MeetFixed(const MeetingMemory& m, const LocatedTrade& pair, int later, const FixedMeeting& f) {
  const TradeMeeting& t = pair.trade;
  const Side entrepreneur(m, t.e, pair.recordE, pair.countE), client(m, t.c, pair.recordC, pair.countC);
  const int n1 = entrepreneur.played, n2 = client.played;
  m.scores[2 * t.e] += f.payoff1;
  m.scores[2 * t.c] += f.payoff2;
  Record(entrepreneur, m.pairLength, f.ci1, f.ci2, f.ei, 1, n2 + 1, t.me + later);
  Record(client, m.pairLength, f.ci2, f.ci1, f.ei, 2, n1 + 1, t.mc + later);
  m.movesPlayed[t.e] = static_cast<uint8_t>(n1 + 1);
  m.movesPlayed[t.c] = static_cast<uint8_t>(n2 + 1);
  return f.out;
}

bool BothMeet(const MeetingPlayers& players, const TradeMeeting& t) {
  return players.roles[t.e] & players.roles[t.c] & kInMeetingsRole;
}

// The meeting of fixed decisions of the trade's players in players.fixed; -1: none.
int FixedMeetingOf(const MeetingPlayers& players, const TradeMeeting& t) {
  if (players.fixedOf == nullptr) return -1;
  const int a = players.fixedOf[players.profileOf[t.e]], b = players.fixedOf[players.profileOf[t.c]];
  return a != 0 && b != 0 ? (a - 1) * players.fixedKinds + b - 1 : -1;
}
int FixedMeetingOf(const MeetingPlayers&, const LocatedTrade& l) { return l.fixed; }

// A trade as a meeting reads it: located when it is played, the Similarity only for a meeting
// that reads it (similarity false: a meeting of fixed decisions). A located trade as it was.
LocatedTrade Located(const MeetingMemory& m, const MeetingPlayers& players, const TradeMeeting& t, bool similarity) {
  return Locate(m, t, similarity ? Similarity(players.genomes[t.e], players.genomes[t.c]) : 0.0f);
}
const LocatedTrade& Located(const MeetingMemory&, const MeetingPlayers&, const LocatedTrade& l, bool) { return l; }
const TradeMeeting& TradeOf(const TradeMeeting& t) { return t; }
const TradeMeeting& TradeOf(const LocatedTrade& l) { return l.trade; }

// The trades (TradeMeeting or LocatedTrade) tradeAt(0), tradeAt(1), ... tradeAt(count - 1) in
// that order. Trades are played only when both players meet; located ones always do.
template <bool Successive, class TradeAt>
int MeetAll(const MeetingMemory& m, const MeetingRules& rules, TradeAt tradeAt, int count, int later,
            const MeetingPlayers& players) {
  using Trade = std::decay_t<decltype(tradeAt(0))>;
  int unplayed = 0;
  uint8_t* const outToday = players.outToday;
  for (int i = 0; i < count; ++i) {
    const Trade& trade = tradeAt(i);
    const TradeMeeting& t = TradeOf(trade);
    if (std::is_same_v<Trade, TradeMeeting> && !BothMeet(players, t)) continue;
    if (outToday[t.e] || outToday[t.c]) {
      ++unplayed;
      continue;
    }
    uint8_t out;
    const int fixed = Successive ? -1 : FixedMeetingOf(players, trade);
    if (fixed >= 0 && (rules.follower == nullptr || (rules.selectedPlayer != t.e && rules.selectedPlayer != t.c))) {
      out = MeetFixed(m, Located(m, players, trade, false), later, players.fixed[fixed]);
    } else {
      const DecisionProfile* const profiles = players.profiles;
      out = Meet<Successive>(m, rules, Located(m, players, trade, true), later, profiles[players.profileOf[t.e]],
                             profiles[players.profileOf[t.c]]);
    }
    if (out != 0) {  // rarely: both flags are 0 until then
      outToday[t.e] = out & kPlayer1OutToday;
      outToday[t.c] = (out & kPlayer2OutToday) != 0;
    }
  }
  return unplayed;
}

// MeetAll for the rules' moves, successive or not.
template <class TradeAt>
int MeetAllByRules(const MeetingMemory& m, const MeetingRules& rules, TradeAt tradeAt, int count, int later,
                   const MeetingPlayers& players) {
  return rules.successiveMoves ? MeetAll<true>(m, rules, tradeAt, count, later, players)
                               : MeetAll<false>(m, rules, tradeAt, count, later, players);
}

}  // namespace

MeetingRules RulesOf(const PopulationStore& s, const EngineObservers& observers) {
  const Settings& settings = s.settings;
  const GameAnalysis& a = s.analysis;
  const float q1 = a.equilibriumCoop[0], q2 = a.equilibriumCoop[1];
  MeetingRules rules{};
  rules.game = &a;
  rules.q1 = q1;
  rules.q2 = q2;
  rules.entrepreneurEgo = q1 == 1.0f ? 1 : 0;
  rules.clientEgo = q2 == 1.0f ? 1 : q2 == 0.0f ? 0 : settings.successiveMoves ? -1 : 0;
  for (int i = 0; i < 2; ++i) {
    rules.minPayoff[i] = a.minPayoff[i];
    rules.payoffRange[i] = a.maxPayoff[i] - a.minPayoff[i];
  }
  rules.indexSelection = settings.indexSelection;
  rules.recordSuccess = settings.recordMode == 1;
  rules.successiveMoves = settings.successiveMoves;
  rules.roundToPure = settings.options.playOnly0or1;
  rules.minSurviveToday = s.parameters.minSurviveToday;
  rules.selectedPlayer = s.run.selectedPlayer;
  rules.follower = observers.simulation;
  return rules;
}

MeetingMemory::MeetingMemory(GenerationMemory& m)
    : sums(m.sums.data()), moveLog(m.moveLog.data()), movesPlayed(m.movesPlayed.data()), scores(m.scoreTable.data()),
      recordCount(m.recordCount.data()), historyStart(m.historyStart.data()), moveStart(m.moveStart.data()),
      recordRoom(m.recordRoom.data()), recordRoomBytes(static_cast<int>(m.recordRoom.size())), rowLength(m.neighbours + 1),
      pairLength(m.pairLength) {}

uint8_t PlayMeeting(PopulationStore& s, int e, int c, int re, int rc, const EngineObservers& observers) {
  const Genome& ge = s.genome[Current][e];
  const Genome& gc = s.genome[Current][c];
  const GenerationMemory& m = s.memory;
  const MeetingPair pair{e, c, re, rc, m.meetingsSoFar[e], m.meetingsSoFar[c], Similarity(ge, gc)};
  return PlayMeeting(MeetingMemory(s.memory), RulesOf(s, observers), pair, 0, ProfileOf(ge), ProfileOf(gc));
}

uint8_t PlayMeeting(const MeetingMemory& m, const MeetingRules& rules, const MeetingPair& pair, int later,
                    const DecisionProfile& pe, const DecisionProfile& pc) {
  const auto u8 = [](int v) { return static_cast<uint8_t>(v); };
  const LocatedTrade located = Locate(m, {pair.e, pair.c, u8(pair.re), u8(pair.rc), u8(pair.me), u8(pair.mc)}, pair.si);
  return rules.successiveMoves ? Meet<true>(m, rules, located, later, pe, pc)
                               : Meet<false>(m, rules, located, later, pe, pc);
}

FixedMeeting PlayFixedMeeting(const MeetingRules& rules, const DecisionProfile& pe, const DecisionProfile& pc) {
  GenerationMemory scratch;
  ResetGenerationMemory(scratch, 2, 1, 1, 1);
  MemoryRoom room{{0, 1, 1}, {{scratch.RowOf(1, 1), 1}, {scratch.RowOf(2, 1), 1}}};
  LayOutGenerationMemory(scratch, room);
  MeetingRules alone = rules;
  alone.follower = nullptr;
  const MeetingMemory memory(scratch);
  FixedMeeting f;
  f.out = Meet<false>(memory, alone, Locate(memory, {1, 2, 1, 1, 1, 1}, 1.0f), 0, pe, pc);
  f.payoff1 = scratch.Score(1, 0), f.payoff2 = scratch.Score(2, 0);
  f.ci1 = scratch.HistoryCi(1)[1], f.ci2 = scratch.HistoryCi(2)[1];
  f.ei = scratch.HistoryEi(1)[1];
  return f;
}

float SelfGamePayoff(const MeetingMemory& m, const MeetingRules& rules, int p, const DecisionProfile& profile) {
  const MemoryView own{0, m.sums, m.movesPlayed[p], m.sums + m.historyStart[p]};
  const Decision d = PlayerDecision(profile, own, 1.0f, rules.entrepreneurEgo, rules.q1, rules.indexSelection,
                                    rules.roundToPure);
  return Payoffs(*rules.game, d.move, d.move).p1;
}

int PlayTrades(const MeetingMemory& m, const MeetingRules& rules, const TradeMeeting* trades, const int32_t* order,
               int count, int later, const MeetingPlayers& players) {
  const auto at = [trades, order](int i) -> const TradeMeeting& { return trades[order == nullptr ? i : order[i]]; };
  return MeetAllByRules(m, rules, at, count, later, players);
}

int PlaySweptTrades(const MeetingMemory& m, const MeetingRules& rules, SweptTrades trades,
                    const std::vector<SweptRun>& runs, int later, const MeetingPlayers& players) {
  const auto meetAll = [&](auto at, int count) { return MeetAllByRules(m, rules, at, count, later, players); };
  int unplayed = 0;
  for (const SweptRun& run : runs) {
    const int s = run.slot;
    // The run in pieces: the players inside, read without a look at the edges, and the others.
    for (int e = trades.Begin(s, run.count), end = e + run.count; e < end;) {
      const int inside = std::min(trades.InsideFrom(e), end - e);
      if (inside > 0)
        unplayed += meetAll([&trades, s, e](int i) { return trades.Inside(s, e + i); }, inside);
      else
        unplayed += meetAll([&trades, s, e](int) { return trades.AtEdge(s, e); }, 1);
      e += std::max(inside, 1);
    }
  }
  return unplayed;
}

void LocateTrades(const MeetingMemory& m, const TradeMeeting* trades, int count, const MeetingPlayers& players,
                  std::vector<LocatedTrade>& located) {
  located.clear();
  for (int i = 0; i < count; ++i)
    if (BothMeet(players, trades[i])) {
      const TradeMeeting& t = trades[i];
      const float si = Similarity(players.genomes[t.e], players.genomes[t.c]);
      located.push_back(Locate(m, t, si, FixedMeetingOf(players, t)));
    }
}

int PlayLocatedTrades(const MeetingMemory& m, const MeetingRules& rules, const std::vector<LocatedTrade>& located,
                      int later, const MeetingPlayers& players) {
  const int count = static_cast<int>(located.size());
  const auto at = [&located](int i) -> const LocatedTrade& { return located[i]; };
  return MeetAllByRules(m, rules, at, count, later, players);
}

}  // namespace zorlan
