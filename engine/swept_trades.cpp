/*
 * Converts a list of trades into runs per slot and back, computing each trade from its slot and
 * visitor alone. Both directions advance one visitor counter per slot, so runs must be replayed in
 * the order played. Visits go in player order, which fixes the meeting numbers.
 */
#include "engine/swept_trades.h"

#include <cstddef>

namespace zorlan {

namespace {

// The numbers, in slot s, of a meeting of e visiting c for both: two meetings a player in each
// slot, the one of the earlier visitor first.
uint8_t VisitorMeeting(int s, bool visitedFirst) { return static_cast<uint8_t>(2 * s + (visitedFirst ? 2 : 1)); }
uint8_t VisitedMeeting(int s, bool visitorBefore) { return static_cast<uint8_t>(2 * s + (visitorBefore ? 1 : 2)); }

}  // namespace

SweptTrades::SweptTrades(const Torus& torus, const std::vector<int>& slots) : torus_(torus) {
  for (std::size_t s = 0; s < slots.size(); ++s) {
    const int k = slots[s], step = torus.Step(k);
    slot_[s] = static_cast<uint8_t>(k);
    // Slot k + 12 mirrors k, so slots must hold values below 12.
    inside_[s] = {step, VisitorMeeting(static_cast<int>(s), torus.Step(k + 12) < 0),
                  VisitedMeeting(static_cast<int>(s), step > 0)};
  }
}

TradeMeeting SweptTrades::AtEdge(int s, int e) const {
  const int k = slot_[s], c = torus_.Neighbour(e, k);
  // Wrapping can reverse the order: with 10 columns and slot 2, player 10 visits 1, making mc 2s +
  // 2 instead of 2s + 1.
  const uint8_t me = VisitorMeeting(s, torus_.Neighbour(e, k + 12) < e), mc = VisitedMeeting(s, e < c);
  return {e, c, me, mc, me, mc};
}

void SweepIntoRuns(GenerationMemory& m, const Torus& torus, const std::vector<int>& slots) {
  std::vector<SweptRun> runs;
  SweptTrades back(torus, slots);
  for (std::size_t i = 0; i < m.trades.size(); ++i) {
    const int s = (m.trades[i].me - 1) / 2;
    // One trade that reads back differently leaves both m.trades and m.sweptRuns untouched.
    if (s >= static_cast<int>(slots.size()) || !(back.At(s, back.Begin(s, 1)) == m.trades[i])) return;
    if (runs.empty() || runs.back().slot != s) runs.push_back({static_cast<uint8_t>(s), 0});
    ++runs.back().count;
  }
  m.sweptRuns = std::move(runs);
  // The swap releases the capacity, which clear() would keep.
  std::vector<TradeMeeting>().swap(m.trades);
}

void TradesFromRuns(const std::vector<SweptRun>& runs, const Torus& torus, const std::vector<int>& slots,
                    std::vector<TradeMeeting>& trades) {
  SweptTrades back(torus, slots);
  trades.clear();
  for (const SweptRun& run : runs)
    for (int e = back.Begin(run.slot, run.count), end = e + run.count; e < end; ++e) trades.push_back(back.At(run.slot, e));
}

}  // namespace zorlan
