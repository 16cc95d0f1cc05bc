/*
 * Clears, lays out and reads back the storage of one generation's meetings, moves and running
 * sums. ResetGenerationMemory comes first, since the shape and counters it sets are what the other
 * functions index by. Room is then asked for as sizes written into moveStart and historyStart, and
 * layout::Place turns those sizes into positions in the two shared arrays. The same two fields
 * thus mean different things before and after Place, and the accessors work only with positions.
 */
#include "engine/generation_memory.h"

#include <algorithm>

#include "engine/worker_pool.h"

namespace zorlan {

// Gives 0 beyond the moves played, otherwise 1 plus the moves made as player 1. With roles 1, 2, 1
// played, m = 2 gives 2, m = 3 gives 3 and m = 4 gives 0.
int GenerationMemory::FirstMoves(int p, int m) const {
  if (m > movesPlayed[p]) return 0;
  const MoveEntry* moves = Moves(p);
  return 1 + static_cast<int>(std::count_if(moves, moves + m, [](const MoveEntry& e) { return e.role == 1; }));
}

TableEntry GenerationMemory::MeetingTable(int p, int j) const {
  if (j < 1 || j > meetingsSoFar[p]) return {};
  // An empty table means the torus answers instead. Its lists name no player twice, so meeting j
  // uses record j and no partner was met before.
  if (table.empty())
    return {torusTable.Partner(p, j), static_cast<uint8_t>(j), static_cast<uint8_t>(torusTable.PartnerMeeting(p, j)), false};
  return table[TableRow(p, j)];
}

int GenerationMemory::MeetingLog(int p, int m, int k) const {
  if (m < 1 || m > meetingsSoFar[p]) return 0;
  if (k == 4) {
    // Iteration t repeats the first one's meetings t x K meeting numbers on.
    const int earlier = (m - 1) / neighbours * neighbours;
    // With K = 4, meeting 10 has earlier = 8, so it reads entry 2 of the table and adds 8 to the
    // partner's number there.
    return MeetingTable(p, m - earlier).partnerMeeting + earlier;
  }
  const MoveEntry* first = Moves(p);
  const MoveEntry* last = first + movesPlayed[p];
  // The binary search relies on a player's moves being stored by rising meeting number. A meeting
  // that was counted but not played has no entry and reads as 0.
  const MoveEntry* move = std::lower_bound(first, last, m, [](const MoveEntry& e, int v) { return e.meeting < v; });
  if (move == last || move->meeting != m) return 0;
  return k == 2 ? move->role : move->partnerMoves;
}

namespace layout {

constexpr int kPlayersABlock = 1 << 15;

// Every history and record back to no room.
void Drop(GenerationMemory& m) {
  FillOnThreads(m.recordRoom, uint8_t{0});
  FillOnThreads(m.recordCount, uint8_t{0});
  FillOnThreads(m.historyStart, 0);
  FillOnThreads(m.moveStart, 0);
  // Empty roles stop the next reset from keeping a layout that is no longer there.
  m.laidOutRoles.clear();
}

void ForEachPlayer(int players, void (*body)(void* context, int begin, int end), void* context) {
  ForEachRange(players, kPlayersSharedAmongThreads / 2, body, context);
}

namespace {

// Players [begin, end): (Write) their blocks laid out from sums and moves on; returns what
// follows them, as {sums, moves}.
template <bool Write>
std::pair<int32_t, int32_t> PlaceBlock(GenerationMemory& m, int begin, int end, int32_t sums, int32_t moves) {
  int32_t* const moveStart = m.moveStart.data();
  int32_t* const historyStart = m.historyStart.data();
  for (int p = begin; p < end; ++p) {
    // Both sizes are read before the writes below replace them with positions. With sums = 1, 3
    // moves and 4 record entries, historyStart becomes 0, the history takes entries 1 to 3, the
    // records 4 to 7, and the next block starts at 8.
    const int32_t room = moveStart[p];
    const int32_t block = room + historyStart[p];
    if (Write) {
      moveStart[p] = moves;
      historyStart[p] = block != 0 ? sums - 1 : 0;  // entry [0] is not stored
    }
    sums += block;
    moves += room;
  }
  return {sums, moves};
}

}  // namespace

void Place(GenerationMemory& m) {
  // Players in blocks: each block's total first (but the last's, which no block follows), then
  // each block placed after the ones before.
  const int players = m.players + 1;
  const int blocks = (players + kPlayersABlock - 1) / kPlayersABlock;
  std::vector<std::pair<int32_t, int32_t>> totals(blocks + 1, {0, 0});
  const auto range = [players](int b) { return std::min(b * kPlayersABlock, players); };
  ForEachRange(blocks - 1, 1, [&](int begin, int end) {
    for (int b = begin; b < end; ++b) totals[b + 1] = PlaceBlock<false>(m, range(b), range(b + 1), 0, 0);
  });
  totals[0] = {1, 0};  // sums[0]: the shared entry of zeros
  // Turns the totals into starting points: totals[b] held the size of block b - 1 and now holds
  // where block b begins.
  for (int b = 1; b < blocks; ++b)
    totals[b] = {totals[b - 1].first + totals[b].first, totals[b - 1].second + totals[b].second};
  ForEachRange(blocks, 1, [&](int begin, int end) {
    for (int b = begin; b < end; ++b) {
      const auto next = PlaceBlock<true>(m, range(b), range(b + 1), totals[b].first, totals[b].second);
      if (b == blocks - 1) totals[blocks] = next;
    }
  });
  const int32_t sums = totals[blocks].first, moves = totals[blocks].second;
  // One entry past the last player, so that MoveRoom, which subtracts neighbouring starts, also
  // works for that player.
  m.moveStart[players] = moves;
  // Grown to the room asked for and no further: a plain resize may double the storage.
  if (static_cast<size_t>(sums) > m.sums.capacity()) m.sums.reserve(sums);
  if (static_cast<size_t>(moves) > m.moveLog.capacity()) m.moveLog.reserve(moves);
  m.sums.resize(sums);
  m.moveLog.resize(moves);
  // Resizing keeps old contents, so the entry shared by everything without room is zeroed again.
  m.sums[0] = SumPair{};
}

}  // namespace layout

namespace {

template <class T>
void ZeroOfSize(std::vector<T>& v, size_t size) {
  if (v.size() == size)
    FillOnThreads(v, T{});
  else
    v.assign(size, T{});
}

}  // namespace

void ResetGenerationMemory(GenerationMemory& m, int players, int neighbours, int pairLength, int meetings) {
  const size_t rows = static_cast<size_t>(players + 1) * (neighbours + 1);
  if (m.players != players || m.neighbours != neighbours || m.recordRoom.size() != rows) {
    const GenerationMemory fresh;
    // This also forgets the kept pairing, trades and laid-out roles, so a changed shape always
    // takes the Drop path below.
    m = fresh;
    m.table.assign(static_cast<size_t>(players + 1) * neighbours, TableEntry{});
    m.recordRoom.assign(rows, 0);
    m.recordCount.assign(rows, 0);
    m.historyStart.assign(players + 1, 0);
    m.moveStart.assign(players + 2, 0);
    m.sums.assign(1, SumPair{});
  }
  // Must be worked out before pairLength is overwritten, because record rooms were capped by the
  // old value.
  const bool keepLayout = !m.laidOutRoles.empty() && m.pairLength == pairLength;
  m.players = players;
  m.neighbours = neighbours;
  m.pairLength = pairLength;
  m.meetings = meetings;
  if (keepLayout)
    FillOnThreads(m.recordCount, uint8_t{0});
  else
    layout::Drop(m);
  ZeroOfSize(m.meetingsSoFar, players + 1);
  ZeroOfSize(m.movesPlayed, players + 1);
  ZeroOfSize(m.scoreTable, static_cast<size_t>(players + 1) * 2);
  m.selfGames.clear();
}

void KeepMeetingTable(GenerationMemory& m) {
  const size_t size = static_cast<size_t>(m.players + 1) * m.neighbours;
  if (m.table.size() != size) m.table.assign(size, TableEntry{});
  m.torusTable = {};
}

void WorkOutMeetingTable(GenerationMemory& m, const TorusTable& table) {
  // Swapping with an empty vector releases the storage, and the emptiness itself tells the
  // accessors to ask torusTable.
  std::vector<TableEntry>().swap(m.table);
  m.torusTable = table;
}

void LayOutGenerationMemory(GenerationMemory& m, const MemoryRoom& room) {
  layout::Drop(m);
  for (int p = 0; p <= m.players; ++p) m.moveStart[p] = room.moves[p];
  const int rowLength = m.neighbours + 1;
  // A record listed twice would have its room overwritten but its size added twice to
  // historyStart, hence the rule of one entry each.
  for (const RecordRoom& record : room.records) {
    const int held = std::min(record.room, m.pairLength);
    m.recordRoom[record.row] = static_cast<uint8_t>(held);
    // Dividing the row by K + 1 gives the player back: with K = 4, row 13 is record 3 of player 2.
    m.historyStart[record.row / rowLength] += held;
  }
  layout::Place(m);
}

MemoryRoom WorstCaseRoom(const GenerationMemory& m) {
  MemoryRoom room;
  room.moves.assign(m.players + 1, m.meetings);
  room.moves[0] = 0;  // the scratch entry plays no meeting
  for (int p = 1; p <= m.players && m.pairLength > 0; ++p)
    for (int r = 1; r <= m.neighbours; ++r) room.records.push_back({m.RowOf(p, r), m.pairLength});
  return room;
}

void ClearUnwritten(GenerationMemory& m) {
  for (int p = 0; p <= m.players; ++p) {
    const int moves = m.movesPlayed[p], room = m.MoveRoom(p);
    if (moves != room) {
      // Sums count from 1 and moves from 0. With 3 of 5 moves played, this clears sums entries 4
      // and 5, and the next line clears moves [3] and [4].
      std::fill(m.HistorySums(p) + moves + 1, m.HistorySums(p) + room + 1, SumPair{});
      std::fill(m.Moves(p) + moves, m.Moves(p) + room, MoveEntry{});
    }
    for (int r = 1; r <= m.neighbours; ++r) {
      const int row = m.RowOf(p, r);
      // Also passes over records with no room, and spares RecordSums adding up the rooms before r.
      if (m.recordCount[row] == m.recordRoom[row]) continue;
      SumPair* const record = m.RecordSums(p, r);
      std::fill(record + m.recordCount[row] + 1, record + m.recordRoom[row] + 1, SumPair{});
    }
  }
}

}  // namespace zorlan
