#include "engine/generation_schedule.h"

#include <algorithm>
#include <numeric>

namespace zorlan {
namespace {

void EndStep(MeetingSchedule& s) { s.stepStart.push_back(static_cast<int32_t>(s.pieceStart.size()) - 1); }

// The meetings `ids` of one slot, visitor i's at ids[i - 1], as one step of runs of whole
// cycles; false (nothing added) when the slot is no permutation of the players or a cycle is
// too long to share the slot out evenly.
// Two wide runs a thread: the runs are walked in the visiting order, so a run of few columns or
// diagonals would share most of its cache lines with the runs beside it. Every other run is
// handed out first, so that runs side by side are seldom played at the same time.
bool ScheduleByCycles(const std::vector<TradeMeeting>& trades, const std::vector<int32_t>& ids, int threads,
                      MeetingSchedule& s) {
  constexpr int kRunsAThread = 2;
  const int n = static_cast<int>(ids.size()), pieces = kRunsAThread * threads;
  std::vector<int32_t> pieceOf(n + 1, -1);
  int32_t placed = 0;
  for (int i = 1; i <= n; ++i) {
    if (pieceOf[i] >= 0) continue;
    const int32_t run = static_cast<int32_t>(static_cast<int64_t>(placed) * pieces / n);
    const int32_t piece = run % kRunsAThread * threads + run / kRunsAThread;
    int x = i, length = 0;
    do {
      pieceOf[x] = piece;
      ++length;
      x = trades[ids[x - 1]].c;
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
  for (int i = 1; i <= n; ++i) s.order[base + fill[pieceOf[i]]++] = ids[i - 1];
  for (int p = 1; p <= pieces; ++p)
    if (start[p] > start[p - 1]) s.pieceStart.push_back(static_cast<int32_t>(base + start[p]));
  EndStep(s);
  return true;
}

// The meetings `ids`, in an order that keeps each player's, in rounds, each round a step of
// pieces of at least 64 meetings.
void ScheduleByRounds(const std::vector<TradeMeeting>& trades, const std::vector<int32_t>& ids, int players,
                      int threads, MeetingSchedule& s) {
  const int32_t count = static_cast<int32_t>(ids.size());
  std::vector<int32_t> last(players + 1, 0), round(count);
  int rounds = 0;
  for (int32_t i = 0; i < count; ++i) {
    const TradeMeeting& t = trades[ids[i]];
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
  for (int32_t i = 0; i < count; ++i) s.order[base + fill[round[i]]++] = ids[i];
  for (int r = 0; r < rounds; ++r) {
    const int32_t size = start[r + 1] - start[r];
    const int32_t piece = std::max<int32_t>(64, (size + 4 * threads - 1) / (4 * threads));
    for (int32_t at = start[r] + piece; at < start[r + 1]; at += piece) s.pieceStart.push_back(static_cast<int32_t>(base + at));
    s.pieceStart.push_back(static_cast<int32_t>(base + start[r + 1]));
    EndStep(s);
  }
}

// Every pair's meetings slot by slot, each slot's in the visiting order (visitor i's at
// [slot][i - 1]): a player meets twice in each slot, as visitor and visited, so its meetings of
// slot k are its numbers 2k + 1 and 2k + 2. Empty when the meetings are not so.
std::vector<std::vector<int32_t>> BySlot(const std::vector<TradeMeeting>& trades, int players) {
  if (players < 1 || trades.size() % players != 0) return {};
  const size_t slots = trades.size() / players;
  std::vector<std::vector<int32_t>> bySlot(slots, std::vector<int32_t>(players, -1));
  for (size_t i = 0; i < trades.size(); ++i) {
    const TradeMeeting& t = trades[i];
    const size_t slot = (t.me - 1) / 2;
    if (t.e < 1 || t.e > players || slot >= slots || bySlot[slot][t.e - 1] >= 0) return {};
    bySlot[slot][t.e - 1] = static_cast<int32_t>(i);
  }
  return bySlot;
}

}  // namespace

void ScheduleMeetings(const std::vector<TradeMeeting>& trades, int players, bool everyPair, int threads,
                      MeetingSchedule& schedule) {
  schedule.order.clear();
  schedule.pieceStart.assign(1, 0);
  schedule.stepStart.assign(1, 0);
  const std::vector<std::vector<int32_t>> bySlot = everyPair ? BySlot(trades, players) : std::vector<std::vector<int32_t>>{};
  if (bySlot.empty()) {
    std::vector<int32_t> all(trades.size());
    std::iota(all.begin(), all.end(), 0);
    ScheduleByRounds(trades, all, players, threads, schedule);
    return;
  }
  for (const std::vector<int32_t>& slot : bySlot)
    if (!ScheduleByCycles(trades, slot, threads, schedule)) ScheduleByRounds(trades, slot, players, threads, schedule);
}

}  // namespace zorlan
