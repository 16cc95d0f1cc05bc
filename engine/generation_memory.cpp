#include "engine/generation_memory.h"

#include <algorithm>

namespace zorlan {

int GenerationMemory::FirstMoves(int p, int m) const {
  if (m > movesPlayed[p]) return 0;
  const MoveEntry* moves = Moves(p);
  return 1 + static_cast<int>(std::count_if(moves, moves + m, [](const MoveEntry& e) { return e.role == 1; }));
}

const TableEntry& GenerationMemory::MeetingTable(int p, int j) const {
  static const TableEntry kNotWritten;
  if (j < 1 || j > meetingsSoFar[p]) return kNotWritten;
  return table[TableRow(p, j)];
}

int GenerationMemory::MeetingLog(int p, int m, int k) const {
  if (m < 1 || m > meetingsSoFar[p]) return 0;
  if (k == 4) {
    // Iteration t repeats the first one's meetings t x K meeting numbers on.
    const int earlier = (m - 1) / neighbours * neighbours;
    return table[TableRow(p, m - earlier)].partnerMeeting + earlier;
  }
  const MoveEntry* first = Moves(p);
  const MoveEntry* last = first + movesPlayed[p];
  const MoveEntry* move = std::lower_bound(first, last, m, [](const MoveEntry& e, int v) { return e.meeting < v; });
  if (move == last || move->meeting != m) return 0;
  return k == 2 ? move->role : move->partnerMoves;
}

namespace layout {

// Every history and record back to no room.
void Drop(GenerationMemory& m) {
  std::fill(m.recordStart.begin(), m.recordStart.end(), 0);
  std::fill(m.recordRoom.begin(), m.recordRoom.end(), 0);
  std::fill(m.historyStart.begin(), m.historyStart.end(), 0);
  std::fill(m.moveStart.begin(), m.moveStart.end(), 0);
}

int32_t PlaceHistories(GenerationMemory& m, int iterations) {
  int32_t sums = 1;  // sums[0]: the shared entry of zeros
  int32_t moves = 0;
  for (int p = 0; p <= m.players; ++p) {
    const int32_t room = m.moveStart[p + 1];
    m.moveStart[p] = moves;
    if (room == 0) continue;
    m.historyStart[p] = sums;
    sums += room + 1;
    moves += room;
  }
  m.moveStart[m.players + 1] = moves;
  for (uint8_t& room : m.recordRoom) room = static_cast<uint8_t>(std::min(room * iterations, m.pairLength));
  return sums;
}

void Size(GenerationMemory& m, int32_t sums) {
  const int32_t moves = m.moveStart[m.players + 1];
  // Grown to the room asked for and no further: a plain resize may double the storage.
  if (static_cast<size_t>(sums) > m.sums.capacity()) m.sums.reserve(sums);
  if (static_cast<size_t>(moves) > m.moveLog.capacity()) m.moveLog.reserve(moves);
  m.sums.resize(sums);
  m.moveLog.resize(moves);
  m.sums[0] = SumPair{};
  for (int p = 0; p <= m.players; ++p) m.sums[m.historyStart[p]] = SumPair{};
  for (int32_t start : m.recordStart) m.sums[start] = SumPair{};
}

}  // namespace layout

void ResetGenerationMemory(GenerationMemory& m, int players, int neighbours, int pairLength, int meetings) {
  const size_t rows = static_cast<size_t>(players + 1) * (neighbours + 1);
  if (m.players != players || m.neighbours != neighbours || m.recordStart.size() != rows) {
    const GenerationMemory fresh;
    m = fresh;
    m.table.assign(static_cast<size_t>(players + 1) * neighbours, TableEntry{});
    m.recordStart.assign(rows, 0);
    m.recordRoom.assign(rows, 0);
    m.historyStart.assign(players + 1, 0);
    m.moveStart.assign(players + 2, 0);
    m.sums.assign(1, SumPair{});
  }
  m.players = players;
  m.neighbours = neighbours;
  m.pairLength = pairLength;
  m.meetings = meetings;
  layout::Drop(m);
  m.meetingsSoFar.assign(players + 1, 0);
  m.movesPlayed.assign(players + 1, 0);
  m.scoreTable.assign(static_cast<size_t>(players + 1) * 2, 0.0f);
  m.selfGames.clear();
}

void LayOutGenerationMemory(GenerationMemory& m, const MemoryRoom& room) {
  layout::Drop(m);
  for (int p = 0; p <= m.players; ++p) m.moveStart[p + 1] = room.moves[p];
  int32_t sums = layout::PlaceHistories(m, 1);
  for (const RecordRoom& record : room.records) {
    m.recordStart[record.row] = sums;
    m.recordRoom[record.row] = static_cast<uint8_t>(record.room);
    sums += record.room + 1;
  }
  layout::Size(m, sums);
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
    if (moves == room) continue;
    std::fill(m.HistorySums(p) + moves + 1, m.HistorySums(p) + room + 1, SumPair{});
    std::fill(m.Moves(p) + moves, m.Moves(p) + room, MoveEntry{});
  }
  for (size_t row = 0; row < m.recordStart.size(); ++row) {
    if (m.recordStart[row] == 0) continue;
    SumPair* record = &m.sums[m.recordStart[row]];
    const int count = static_cast<int>(record[0].ci);
    std::fill(record + count + 1, record + m.recordRoom[row] + 1, SumPair{});
  }
}

}  // namespace zorlan
