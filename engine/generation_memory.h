#pragma once
// The memory of the generation being played: move counters, the first iteration's meeting
// table, the meeting log, the pair records, the move histories and the scores. Read through
// accessors that give each array over its whole index range (N players, K = NeighbourCount,
// L = PairMemoryLength, M = MeetingsPerGeneration); an entry nothing wrote reads as 0.
//
// Laid out for the generation rather than for the worst case: once the first iteration has
// paired everybody, a generation knows how many moves each player and each pair record can
// hold, and gives each no more room than that. A player's history and then its records lie in
// one block, Ci and Ei interleaved, so one meeting touches a few cache lines; the entries [0]
// that hold zeros are not stored, and a record's move count is kept apart. The meeting log
// keeps what only a played move writes (role, partner's move count) with the move, and the
// partner's meeting number only for the first iteration: later iterations repeat it K
// meetings on.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/torus.h"
#include "engine/torus_table.h"
#include "engine/world_limits.h"

namespace zorlan {

using PlayerIndex = int32_t;  // a player 0..N, wide enough for the largest world
using SlotRow = std::array<PlayerIndex, kSlotCount + 1>;

// A running sum of Ci and one of Ei after the same move: a move reads and extends both.
struct SumPair {
  float ci = 0;
  float ei = 0;
  bool operator==(const SumPair&) const = default;
};

// What the memory keeps of a player's n-th move. MoveCounters [p][n] (1 + the moves among the
// first n made as player 1) is counted from the roles.
struct MoveEntry {
  uint8_t role = 0;          // MeetingLog [p][m][2]: 1 played as player 1, 2 as player 2
  uint8_t partnerMoves = 0;  // MeetingLog [p][m][3]: the partner's move count after the move
  uint8_t meeting = 0;       // m, the meeting the move was made in (1..M)
  bool operator==(const MoveEntry&) const = default;
};
static_assert(kIterationLimits.max * kSlotCount <= 255, "a meeting's number fits a byte");

// The player's j-th meeting of the first iteration.
struct TableEntry {
  PlayerIndex partner = 0;     // MeetingTable [p][j][0]: the partner
  uint8_t record = 0;          // MeetingTable [p][j][1]: the pair record used with this partner, 0..K
  uint8_t partnerMeeting = 0;  // MeetingLog [p][j][4]: the partner's own number for the meeting, 1..K
  bool metBefore = false;      // the partner was met before in the iteration: this meeting shares that one's records
  bool operator==(const TableEntry&) const = default;
};

// A meeting of the first iteration, as numbered there, between player 1 and player 2: an
// entrepreneur and its client, or with every neighbour pair playing the visiting player and
// its neighbour.
struct TradeMeeting {
  PlayerIndex e, c;  // player 1 and player 2
  uint8_t re, rc;    // the pair records they use for each other, 0..K
  uint8_t me, mc;    // the meeting's number for each, 1..K
  bool operator==(const TradeMeeting&) const = default;
};

// Trades of the played slot `slot` (0 = the first), `count` of them, in the visiting order.
struct SweptRun {
  uint8_t slot;
  int32_t count;
  bool operator==(const SweptRun&) const = default;
};

// One column (Ci or Ei) of a history or pair record, read as the array [0..last] it stands
// for: entry [0] is `first`, entries [1..last] the sums, and beyond the room the generation
// gave it every entry is 0.
class SumColumn {
 public:
  SumColumn(const SumPair* sums, int last, float SumPair::*column, float first = 0.0f)
      : sums_(sums), last_(last), column_(column), first_(first) {}
  float operator[](int i) const { return i == 0 ? first_ : i >= 1 && i <= last_ ? sums_[i].*column_ : 0.0f; }

 private:
  const SumPair* sums_;
  int last_;
  float SumPair::*column_;
  float first_;
};

// How much room the histories and pair records get: moves[p] for player p's history (p = 0..N,
// 0 = none), and each record with room once.
struct RecordRoom {
  int32_t row;  // p * (K + 1) + r: player p's record r
  int room;     // entries [1..room], at most L
};
struct MemoryRoom {
  std::vector<int> moves;
  std::vector<RecordRoom> records;
};

struct GenerationMemory {
  int players = 0;     // N
  int neighbours = 0;  // K
  int pairLength = 0;  // L
  int meetings = 0;    // M

  std::vector<uint8_t> meetingsSoFar;  // [p 0..N]: MoveCounters [p][-1], meetings counted this generation
  std::vector<uint8_t> movesPlayed;    // [p 0..N]: MoveCounters [p][0], moves played
  std::vector<TableEntry> table;       // [p][1..K] at TableRow(p, j): meeting j of the first iteration;
                                       // empty: torusTable's
  TorusTable torusTable;               // the table of a torus whose lists name no player twice
  std::vector<float> scoreTable;       // [p][0..1]: [0] total pay-off, [1] comparison score
  std::vector<uint8_t> selfGames;      // [p 0..N]: games played against itself; empty without self-play

  // The layout: where each history, move list and record lies, and how much each holds.
  std::vector<int32_t> historyStart;   // [p 0..N]: p's history entry n >= 1 at sums[historyStart[p] + n]; 0 = no room
  std::vector<int32_t> moveStart;      // [p 0..N+1]: p's move n in moveLog at moveStart[p] + n - 1
  std::vector<uint8_t> recordRoom;     // [p][0..K]: entries [1..room] the record holds
  std::vector<uint8_t> recordCount;    // [p][0..K]: PairMemory Ci [p][r][0], the moves the record holds
  std::vector<SumPair> sums;           // [0] stays {0, 0} for whatever has no room; then each
                                       // player's block: its history [1..moves], then its
                                       // records r = 1..K, each [1..room]
  std::vector<MoveEntry> moveLog;      // every player's moves 1..room, player after player
  // What a generation laid the memory out for from its pairing: its iterations and every
  // player's roles (empty: laid out otherwise). The next generation that finds its pairing kept
  // and these the same keeps the layout.
  int laidOutIterations = 0;
  std::vector<uint8_t> laidOutRoles;

  // The first iteration's pairing follows from the neighbour lists, the code in force, the
  // entrepreneurs and whether roles count. On a torus's lists it is kept with what it came
  // from, so that a generation that finds these the same takes its meeting table and its
  // trades from here; 0 rows: nothing kept.
  uint8_t pairedCode = 0;
  bool pairedAllPairs = false;
  int16_t pairedRows = 0, pairedColumns = 0;  // the torus
  std::vector<uint8_t> pairedEntrepreneurs;
  std::vector<TradeMeeting> trades;    // the first iteration's meetings that can play, in the order played
  std::vector<SweptRun> sweptRuns;     // or, with trades empty, their runs of one slot (SweptTrades)
  // Names these trades among all a process works out (a copy of the memory keeps the name):
  // what is worked out from them may be kept under it. Not part of the memory's content, so
  // two memories of the same trades compare equal whatever their names.
  struct TradesName {
    uint64_t id = 0;
    bool operator==(const TradesName&) const { return true; }
  } tradesName;

  int RowOf(int p, int j) const { return p * (neighbours + 1) + j; }
  size_t TableRow(int p, int j) const { return static_cast<size_t>(p) * neighbours + j - 1; }
  int MoveRoom(int p) const { return moveStart[p + 1] - moveStart[p]; }

  // MoveCounters [p][m], m = -1..M.
  int MoveCounter(int p, int m) const { return m == -1 ? meetingsSoFar[p] : m == 0 ? movesPlayed[p] : FirstMoves(p, m); }
  // MoveCounters [p][m] for m >= 1.
  int FirstMoves(int p, int m) const;
  // p's meeting j = 0..K of the first iteration, as written for the meetings counted so far
  // (an entry not written: partner 0, record 0, not met before).
  TableEntry MeetingTable(int p, int j) const;
  TableEntry& KeptMeeting(int p, int j) { return table[TableRow(p, j)]; }  // of a table kept, to be written
  // p's meetings j = 1..count of the table (count within the meetings counted and K), for
  // whoever reads them in bulk: f(j, partner) in order, and each one's record and mark.
  template <class F>
  void ForEachTablePartner(int p, int count, const F& f) const {
    if (!table.empty())
      for (int j = 1; j <= count; ++j) f(j, static_cast<int>(table[TableRow(p, j)].partner));
    else
      torusTable.ForEachPartner(p, count, f);
  }
  int TablePartner(int p, int j) const { return table.empty() ? torusTable.Partner(p, j) : table[TableRow(p, j)].partner; }
  int TableRecord(int p, int j) const { return table.empty() ? j : table[TableRow(p, j)].record; }
  bool TableMetBefore(int p, int j) const { return !table.empty() && table[TableRow(p, j)].metBefore; }
  int MeetingPartner(int p, int j) const { return MeetingTable(p, j).partner; }
  int MeetingRecord(int p, int j) const { return MeetingTable(p, j).record; }
  bool MetBefore(int p, int j) const { return MeetingTable(p, j).metBefore; }
  // MeetingLog [p][m][k], m = 0..M, k = 2..4.
  int MeetingLog(int p, int m, int k) const;
  // PairMemory Ci and Ei [p][r][0..L] and MoveHistory Ci and Ei [p][0..M].
  SumColumn PairCi(int p, int r) const {
    return {RecordSums(p, r), recordRoom[RowOf(p, r)], &SumPair::ci, static_cast<float>(recordCount[RowOf(p, r)])};
  }
  SumColumn PairEi(int p, int r) const { return {RecordSums(p, r), recordRoom[RowOf(p, r)], &SumPair::ei}; }
  SumColumn HistoryCi(int p) const { return {HistorySums(p), MoveRoom(p), &SumPair::ci}; }
  SumColumn HistoryEi(int p) const { return {HistorySums(p), MoveRoom(p), &SumPair::ei}; }
  int SelfGames(int p) const { return selfGames.empty() ? 0 : selfGames[p]; }
  float& Score(int p, int k) { return scoreTable[p * 2 + k]; }
  float Score(int p, int k) const { return scoreTable[p * 2 + k]; }

  // The sums themselves, for whoever writes them or reads them in bulk: p's record r and
  // p's history, entries [1..room]; entry [0], not stored, reads as 0 through the columns
  // only (with no room at all, the one shared entry of zeros: read only).
  SumPair* RecordSums(int p, int r) { return sums.data() + RecordBase(p, r); }
  const SumPair* RecordSums(int p, int r) const { return sums.data() + RecordBase(p, r); }
  SumPair* HistorySums(int p) { return sums.data() + historyStart[p]; }
  const SumPair* HistorySums(int p) const { return sums.data() + historyStart[p]; }
  // Where p's record r stands in sums, as its entry [0]: after p's history and its records
  // before r.
  int32_t RecordBase(int p, int r) const {
    int32_t base = historyStart[p] + MoveRoom(p);
    const uint8_t* const room = recordRoom.data() + RowOf(p, 0);
    for (int k = 1; k < r; ++k) base += room[k];
    return base;
  }
  // p's moves 1..MoveRoom(p), at [n - 1] (with no room, where the next player's would be).
  MoveEntry* Moves(int p) { return moveLog.data() + moveStart[p]; }
  const MoveEntry* Moves(int p) const { return moveLog.data() + moveStart[p]; }

  bool operator==(const GenerationMemory&) const = default;
};

// The memory of a generation of N players with K neighbours, L and M before its first meeting:
// nothing counted or written, nor laid out, so that every entry reads as 0; but with the same
// shape and L, a layout a generation laid out for its roles (see laidOutRoles) stays for the
// next one to keep, its entries holding what the generation before left until the generation
// writes them or ClearUnwritten runs. Keeps the storage of the arrays (and what it holds,
// unread) when the shape is the same.
void ResetGenerationMemory(GenerationMemory& m, int players, int neighbours, int pairLength, int meetings);
// The meeting table kept, for the generation to write whole; or, for a torus whose lists name
// no player twice, none kept: worked out as read.
void KeepMeetingTable(GenerationMemory& m);
void WorkOutMeetingTable(GenerationMemory& m, const TorusTable& table);
// Gives every history and record the room asked for, in place of any room given before. Each
// one's entry [0] is zero; the entries after it are zero on a fresh memory, and otherwise
// hold what earlier generations left until the generation writes them or ClearUnwritten runs.
void LayOutGenerationMemory(GenerationMemory& m, const MemoryRoom& room);
// Gives room for the first iteration's meetings of each player p with a partner q for which
// plays(p, q): `iterations` moves in p's history for each, and in each of p's records
// iterations x the meetings that use it, at most L. Each player's room follows from its own meeting table, so
// it is worked out on every thread.
template <class Plays>
void LayOutForTable(GenerationMemory& m, int iterations, const Plays& plays);
// Room for the worst case: every history M moves, every record 1..K of every player L.
MemoryRoom WorstCaseRoom(const GenerationMemory& m);
// Zeroes what the layout holds beyond what the generation wrote (a full record, a player
// out today), so that a memory is the same whatever the generations before it left there.
void ClearUnwritten(GenerationMemory& m);

namespace layout {
void Drop(GenerationMemory& m);
// One more use of p's record r, `iterations` moves a use: the record's room grows by them, up
// to L, and so does the room of p's records, counted in historyStart[p] until Place.
inline void Use(GenerationMemory& m, int p, int r, int iterations) {
  uint8_t& room = m.recordRoom[m.RowOf(p, r)];
  const int grown = std::min(room + iterations, m.pairLength);
  m.historyStart[p] += grown - room;
  room = static_cast<uint8_t>(grown);
}
// With moveStart[p] holding p's moves and historyStart[p] the room of its records: each
// player's block placed after the ones before.
void Place(GenerationMemory& m);
void ForEachPlayer(int players, void (*body)(void* context, int begin, int end), void* context);
}  // namespace layout

template <class Plays>
void LayOutForTable(GenerationMemory& m, int iterations, const Plays& plays) {
  if (m.moveStart.back() != 0) layout::Drop(m);  // a memory just reset has nothing to drop
  const auto count = [&](int begin, int end) {
    for (int p = begin; p < end; ++p) {
      int32_t moves = 0;
      m.ForEachTablePartner(p, m.meetingsSoFar[p], [&](int j, int q) {
        if (!plays(p, q)) return;
        moves += iterations;
        layout::Use(m, p, m.TableRecord(p, j), iterations);
      });
      m.moveStart[p] = moves;
    }
  };
  layout::ForEachPlayer(m.players + 1, [](void* c, int begin, int end) { (*static_cast<decltype(count)*>(c))(begin, end); },
                        const_cast<void*>(static_cast<const void*>(&count)));
  layout::Place(m);
}

}  // namespace zorlan
