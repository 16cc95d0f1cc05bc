#include "engine/run_history.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "engine/run_control.h"

namespace zorlan {
namespace {

template <class T>
using ArrayRef = std::vector<T>&;
template <class T>
using ConstArrayRef = const std::vector<T>&;

// The store's arrays, as references to const when the store is const.
template <class Store>
auto ArraysOf(Store& s) {
  using Arrays = std::conditional_t<std::is_const_v<Store>, StoreArrays<ConstArrayRef>, StoreArrays<ArrayRef>>;
  return Arrays{s.genome[Previous],   s.genome[Current],    s.entrepreneurFlag[Previous],
          s.entrepreneurFlag[Current], s.entrepreneurNeighbours, s.neighbourList,
          s.run.modelChoice,    s.run.outToday,       s.run.seeds.generations,
          s.lattice.flags,      s.lattice.neighbours};
}

// f(each array of the first set, the same array of each other set), in the order of
// StoreArrays: the Previous arrays before the Current ones they are taken from.
template <class F, class... Sets>
void ForEachArray(F&& f, Sets&&... sets) {
  f(sets.previousGenomes...);
  f(sets.currentGenomes...);
  f(sets.previousFlags...);
  f(sets.currentFlags...);
  f(sets.entrepreneurNeighbours...);
  f(sets.neighbourList...);
  f(sets.modelChoice...);
  f(sets.outToday...);
  f(sets.generationSeeds...);
  f(sets.latticeFlags...);
  f(sets.latticeNeighbours...);
}

// What each array of a start is taken from in the start before: the Previous genomes and flags
// from that start's Current ones, every other array from itself.
template <class Set>
StoreArrays<ConstArrayRef> BasesOf(const Set& a) {
  return {a.currentGenomes,  a.currentGenomes, a.currentFlags,    a.currentFlags,
          a.entrepreneurNeighbours, a.neighbourList, a.modelChoice, a.outToday,
          a.generationSeeds, a.latticeFlags,   a.latticeNeighbours};
}

// What a generation lays out anew as it is played: its memory and the record of its update's
// decisions.
struct PerGeneration {
  GenerationMemory memory;
  std::vector<UpdateDecision> decisions;
};

// Swaps the store's arrays and per-generation data with these (twice: back as they were).
void SwapAside(PopulationStore& s, ArrayCopies& arrays, PerGeneration& own) {
  ForEachArray([](auto& a, auto& b) { std::swap(a, b); }, ArraysOf(s), arrays);
  std::swap(own.memory, s.memory);
  std::swap(own.decisions, s.run.decisions);
}

// `s` without its arrays and its per-generation data, which are set aside while the rest is
// copied.
PopulationStore StartWithoutArrays(PopulationStore& s) {
  ArrayCopies arrays;
  PerGeneration own;
  SwapAside(s, arrays, own);
  PopulationStore start = s;
  SwapAside(s, arrays, own);
  return start;
}

size_t StartBytes(const PopulationStore& start) {
  constexpr size_t kShortString = 15;
  size_t bytes = sizeof(RecordedGeneration);
  for (const StrategyRecord& entry : start.library.entries)
    if (entry.name.capacity() > kShortString) bytes += entry.name.capacity() + 1;
  return bytes;
}

using zorlan::BytesOf;
template <class T>
size_t BytesOf(const SharedArray<T>& array) {
  return BytesOf(*array);
}

// The memory every array (or change, or kept array) of a set holds.
template <class Set>
size_t BytesOfAll(const Set& set) {
  size_t bytes = 0;
  ForEachArray([&](const auto& a) { bytes += BytesOf(a); }, set);
  return bytes;
}

ArrayChanges ChangeSince(const ArrayCopies& last, PopulationStore& s) {
  ArrayChanges change;
  ForEachArray([](const auto& base, const auto& later, auto& c) { c = ChangeBetween(base, later); }, BasesOf(last),
               ArraysOf(s), change);
  return change;
}

// The arrays whole, each shared with the keyframe before when it is the same; `bytes` grows by
// what is not shared.
KeptArrays Keep(PopulationStore& s, const std::optional<KeptArrays>& before, size_t& bytes) {
  KeptArrays kept;
  const auto keep = [&](const auto& array, auto& slot, const auto& earlier) {
    using Array = std::decay_t<decltype(array)>;
    if (earlier && *earlier == array) {
      slot = earlier;
      return;
    }
    slot = std::make_shared<const Array>(array);
    bytes += BytesOf(*slot);
  };
  ForEachArray(keep, ArraysOf(s), kept, before ? *before : KeptArrays{});
  return kept;
}

void Forget(RunHistory& h, const RecordedGeneration& g) { h.bytes -= g.bytes; }

// Drops the oldest generations, a keyframe and those taken from it at a time, while the
// history holds more than its limit and something newer is left.
void DropOldest(RunHistory& h) {
  while (h.bytes > h.limitBytes) {
    size_t next = 1;
    while (next < h.generations.size() && !h.generations[next].arrays) ++next;
    if (next >= h.generations.size()) return;
    for (size_t k = 0; k < next; ++k) Forget(h, h.generations[k]);
    h.generations.erase(h.generations.begin(), h.generations.begin() + static_cast<std::ptrdiff_t>(next));
    h.dropped += static_cast<int32_t>(next);
    // What the new first keyframe shared with the one dropped is its own now.
    RecordedGeneration& first = h.generations.front();
    h.bytes -= first.bytes;
    first.bytes = StartBytes(first.start) + BytesOfAll(*first.arrays);
    h.bytes += first.bytes;
  }
}

// The arrays a next change is taken against: those that are their own base. The others (the
// Previous ones) are taken from another array and stay empty here.
void KeepLastStart(RunHistory& h, PopulationStore& s) {
  if (h.lastStart) h.bytes -= BytesOfAll(*h.lastStart);
  h.lastStart.emplace();
  const auto copyBase = [](auto& copy, const auto& array, const auto& base) {
    if (&array == &base) copy = array;
  };
  ForEachArray(copyBase, *h.lastStart, ArraysOf(s), BasesOf(ArraysOf(s)));
  h.bytes += BytesOfAll(*h.lastStart);
}

void UpdateLastStart(RunHistory& h, const ArrayChanges& change) {
  ArrayCopies& last = *h.lastStart;
  h.bytes -= BytesOfAll(last);
  const auto update = [](auto& array, const auto& base, const auto& c) {
    if (&array == &base) ApplyChange(array, base, c);
  };
  ForEachArray(update, last, BasesOf(last), change);
  h.bytes += BytesOfAll(last);
}

}  // namespace

void RecordGenerationStart(RunHistory& h, PopulationStore& s) {
  RecordedGeneration g;
  g.start = StartWithoutArrays(s);
  g.bytes = StartBytes(g.start);
  bool keyframe = !h.lastStart || h.sinceKeyframe + 1 >= h.keyframeInterval;
  if (!keyframe) {
    g.change = ChangeSince(*h.lastStart, s);
    // A change about as large as the arrays themselves (a refilled world) is kept whole.
    keyframe = 2 * BytesOfAll(g.change) > BytesOfAll(*h.lastStart);
  }
  if (keyframe) {
    g.change = {};
    KeepLastStart(h, s);
    g.arrays = Keep(s, h.lastKeyframe, g.bytes);
    h.lastKeyframe = g.arrays;
    h.sinceKeyframe = 0;
  } else {
    g.bytes += BytesOfAll(g.change);
    UpdateLastStart(h, g.change);
    ++h.sinceKeyframe;
  }
  h.bytes += g.bytes;
  h.timing = false;
  h.generations.push_back(std::move(g));
  DropOldest(h);
}

void RecordGenerationEnd(RunHistory& h, const PopulationStore& s) {
  if (h.generations.empty() || s.run.seeds.generations.empty()) return;
  h.generations.back().seed = s.run.seeds.generations.back();
  h.timing = true;
}

void RecordGenerationTime(RunHistory& h, double seconds) {
  if (!h.timing) return;
  h.generations.back().seconds = seconds;
  h.timing = false;
}

int RecordedCount(const RunHistory& h) { return static_cast<int>(h.generations.size()); }

int32_t RecordedGenerationNumber(const RunHistory& h, int i) { return h.generations[i].start.run.generationCounter + 1; }

std::optional<double> DurationShownAt(const RunHistory& h, int i) {
  for (int k = i; k >= 0; --k)
    if (h.generations[k].seconds) return h.generations[k].seconds;
  return std::nullopt;
}

int RecordOfGeneration(const RunHistory& h, int32_t generation) {
  for (int i = RecordedCount(h) - 1; i >= 0; --i)
    if (RecordedGenerationNumber(h, i) == generation) return i;
  return -1;
}

void RebuildStart(const RunHistory& h, int i, PopulationStore& out) {
  int key = i;
  while (!h.generations[key].arrays) --key;
  // `out` keeps the room its arrays and its per-generation data have.
  ArrayCopies arrays;
  PerGeneration own;
  SwapAside(out, arrays, own);
  out = h.generations[i].start;
  SwapAside(out, arrays, own);
  ForEachArray([](auto& array, const auto& kept) { array = *kept; }, ArraysOf(out), *h.generations[key].arrays);
  // An array taken from another is whole again in each change: only the last one counts.
  for (int k = key + 1; k <= i; ++k) {
    const auto apply = [&](auto& array, const auto& base, const auto& c) {
      if (&array == &base || k == i) ApplyChange(array, base, c);
    };
    ForEachArray(apply, ArraysOf(out), BasesOf(ArraysOf(out)), h.generations[k].change);
  }
}

void ReplayRecorded(const RunHistory& h, int i, PopulationStore& out, const EngineObservers& observers) {
  const RecordedGeneration& g = h.generations[i];
  ReplayGeneration(out, g.seed, observers);
  if (g.seconds && observers.simulation) observers.simulation->GenerationTimed(*g.seconds);
}

void RebuildEnd(const RunHistory& h, int i, PopulationStore& out, const EngineObservers& observers) {
  RebuildStart(h, i, out);
  ReplayRecorded(h, i, out, observers);
}

void DropAfter(RunHistory& h, int i) {
  while (RecordedCount(h) > i + 1) {
    Forget(h, h.generations.back());
    h.generations.pop_back();
  }
  // The next generation starts from this one's end, not from the start last recorded: it is
  // kept whole, sharing what it can with the last keyframe left.
  if (h.lastStart) h.bytes -= BytesOfAll(*h.lastStart);
  h.lastStart.reset();
  h.lastKeyframe.reset();
  for (int k = i; k >= 0 && !h.lastKeyframe; --k) h.lastKeyframe = h.generations[k].arrays;
  h.timing = false;
}

void ClearHistory(RunHistory& h) {
  const size_t limit = h.limitBytes;
  const int interval = h.keyframeInterval;
  h = RunHistory{};
  h.limitBytes = limit;
  h.keyframeInterval = interval;
}

void SetHistoryLimit(RunHistory& h, size_t bytes) {
  h.limitBytes = bytes;
  DropOldest(h);
}

size_t HistoryBytes(const RunHistory& h) { return h.bytes; }

int64_t GenerationsWithin(size_t limitBytes, const PopulationStore& s) {
  if (limitBytes == 0) return 0;
  const auto arrays = ArraysOf(s);
  // A generation kept whole: its start and every array, shared with nothing.
  const size_t generation = StartBytes(s) + BytesOfAll(arrays);
  // The copy of the last start a change is taken against.
  size_t lastStart = 0;
  ForEachArray(
      [&](const auto& array, const auto& base) {
        if (&array == &base) lastStart += BytesOf(array);
      },
      arrays, BasesOf(arrays));
  const size_t room = limitBytes > lastStart ? limitBytes - lastStart : 0;
  return std::max<int64_t>(1, static_cast<int64_t>(room / generation));
}

}  // namespace zorlan
