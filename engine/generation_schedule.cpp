#include "engine/generation_schedule.h"

#include <algorithm>

namespace zorlan {
namespace {

void EndPiece(MeetingSchedule& s) { s.pieceStart.push_back(static_cast<int32_t>(s.order.size())); }
void EndStep(MeetingSchedule& s) { s.stepStart.push_back(static_cast<int32_t>(s.pieceStart.size()) - 1); }

// The slot's meetings block[0..n-1], visitor i's at block[i - 1], as one step of runs of whole
// cycles; false (nothing added) when the slot is no permutation of the players or a cycle is too
// long to share the slot out evenly.
bool ScheduleByCycles(const TradeMeeting* block, int32_t first, int n, int threads, MeetingSchedule& s) {
  const int pieces = 4 * threads;
  std::vector<int32_t> pieceOf(n + 1, -1);
  int32_t placed = 0;
  for (int i = 1; i <= n; ++i) {
    if (pieceOf[i] >= 0) continue;
    const int32_t piece = static_cast<int32_t>(static_cast<int64_t>(placed) * pieces / n);
    int x = i, length = 0;
    do {
      if (block[x - 1].e != x) return false;
      pieceOf[x] = piece;
      ++length;
      x = block[x - 1].c;
    } while (x != i && x >= 1 && x <= n && pieceOf[x] < 0);
    if (x != i || length > n / (2 * threads)) return false;
    placed += length;
  }
  std::vector<int32_t> start(pieces + 1, 0);
  for (int i = 1; i <= n; ++i) ++start[pieceOf[i] + 1];
  for (int p = 1; p <= pieces; ++p) start[p] += start[p - 1];
  const size_t base = s.order.size();
  s.order.resize(base + n);
  std::vector<int32_t> fill(start.begin(), start.end() - 1);
  for (int i = 1; i <= n; ++i) s.order[base + fill[pieceOf[i]]++] = first + i - 1;
  for (int p = 1; p <= pieces; ++p)
    if (start[p] > start[p - 1]) s.pieceStart.push_back(static_cast<int32_t>(base + start[p]));
  EndStep(s);
  return true;
}

// trades[first .. first + count) in rounds, each round a step of pieces of at least 64 meetings.
void ScheduleByRounds(const std::vector<TradeMeeting>& trades, int32_t first, int32_t count, int players, int threads,
                      MeetingSchedule& s) {
  std::vector<int32_t> last(players + 1, 0), round(count);
  int rounds = 0;
  for (int32_t i = 0; i < count; ++i) {
    const TradeMeeting& t = trades[first + i];
    const int r = std::max(last[t.e], last[t.c]);
    last[t.e] = last[t.c] = r + 1;
    round[i] = r;
    rounds = std::max(rounds, r + 1);
  }
  std::vector<int32_t> start(rounds + 1, 0);
  for (int r : round) ++start[r + 1];
  for (int r = 1; r <= rounds; ++r) start[r] += start[r - 1];
  const size_t base = s.order.size();
  s.order.resize(base + count);
  std::vector<int32_t> fill(start.begin(), start.end() - 1);
  for (int32_t i = 0; i < count; ++i) s.order[base + fill[round[i]]++] = first + i;
  for (int r = 0; r < rounds; ++r) {
    const int32_t size = start[r + 1] - start[r];
    const int32_t piece = std::max<int32_t>(64, (size + 4 * threads - 1) / (4 * threads));
    for (int32_t at = start[r] + piece; at < start[r + 1]; at += piece) s.pieceStart.push_back(static_cast<int32_t>(base + at));
    s.pieceStart.push_back(static_cast<int32_t>(base + start[r + 1]));
    EndStep(s);
  }
}

}  // namespace

void ScheduleMeetings(const std::vector<TradeMeeting>& trades, int players, bool slotMajor, int threads,
                      MeetingSchedule& schedule) {
  schedule.order.clear();
  schedule.pieceStart.assign(1, 0);
  schedule.stepStart.assign(1, 0);
  const int32_t total = static_cast<int32_t>(trades.size());
  if (!slotMajor || players < 1 || total % players != 0) {
    ScheduleByRounds(trades, 0, total, players, threads, schedule);
    return;
  }
  for (int32_t first = 0; first < total; first += players)
    if (!ScheduleByCycles(trades.data() + first, first, players, threads, schedule))
      ScheduleByRounds(trades, first, players, players, threads, schedule);
}

}  // namespace zorlan
