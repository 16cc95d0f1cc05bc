#pragma once
// The history of a run: enough to rebuild the exact state at the start and at the end of every
// generation played since it began. The state between generations (the store without the
// per-generation memory) is kept whole every few generations, a keyframe, and for the
// generations between as what changed in it since the generation before began; whatever the
// user changed between two generations is part of that change. Playing a generation again
// from its start and its seed rebuilds its memory, its end and everything the views were told
// while it was played. Plain data, kept apart from the store it follows.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/array_change.h"
#include "engine/observers.h"
#include "engine/population_store.h"

namespace zorlan {

// The store's arrays that the history keeps element by element; the rest of the store is kept
// whole with every generation.
template <template <class> class Of>
struct StoreArrays {
  Of<Genome> previousGenomes;          // genome[Previous]
  Of<Genome> currentGenomes;           // genome[Current]
  Of<uint8_t> previousFlags;           // entrepreneurFlag[Previous]
  Of<uint8_t> currentFlags;            // entrepreneurFlag[Current]
  Of<SlotRow> entrepreneurNeighbours;  // entrepreneurNeighbours
  Of<SlotRow> neighbourList;           // neighbourList
  Of<PlayerIndex> modelChoice;            // run.modelChoice
  Of<uint8_t> outToday;                // run.outToday
  Of<uint32_t> generationSeeds;        // run.seeds.generations
  Of<uint8_t> latticeFlags;            // lattice.flags
  Of<SlotRow> latticeNeighbours;       // lattice.neighbours
};
template <class T>
using ArrayCopy = std::vector<T>;
template <class T>
using SharedArray = std::shared_ptr<const std::vector<T>>;
using ArrayCopies = StoreArrays<ArrayCopy>;
// A keyframe's arrays; an array the same as in the keyframe before is shared with it.
using KeptArrays = StoreArrays<SharedArray>;
// A generation's start from the start of the generation before. The Previous genomes and flags
// are taken from the Current ones of that start (a generation snapshots them all), the other
// arrays from themselves.
using ArrayChanges = StoreArrays<ArrayChange>;

struct RecordedGeneration {
  PopulationStore start;              // the store as the generation began, its arrays and memory empty
  std::optional<KeptArrays> arrays;   // a keyframe: the arrays whole
  ArrayChanges change;                // otherwise: the arrays from the previous generation's start
  uint32_t seed = 0;                  // the seed the generation started with
  std::optional<double> seconds;      // its duration on the timer; none when single-stepped
  size_t bytes = 0;                   // the memory this record holds
};

constexpr size_t kDefaultHistoryBytes = size_t{256} << 20;
constexpr int kDefaultKeyframeInterval = 16;

struct RunHistory {
  std::deque<RecordedGeneration> generations;  // oldest first; the first one is a keyframe
  int32_t dropped = 0;                          // generations dropped from the front so far
  size_t limitBytes = kDefaultHistoryBytes;     // beyond it the oldest generations are dropped
  int keyframeInterval = kDefaultKeyframeInterval;  // generations from one keyframe to the next, 1 or more
  // What the next record is taken against.
  std::optional<ArrayCopies> lastStart;  // the arrays as the last generation recorded began; none: keyframe next
  std::optional<KeptArrays> lastKeyframe;
  int sinceKeyframe = 0;                 // generations recorded after the last keyframe
  bool timing = false;                   // the last generation ended; its duration may follow
  size_t bytes = 0;                      // memory held: the records and lastStart
};

// The store is about to play a generation: keeps its start. `s` is left as it was (its arrays
// are set aside while the rest is copied).
void RecordGenerationStart(RunHistory& h, PopulationStore& s);
// The generation just played ended in `s`: keeps its seed.
void RecordGenerationEnd(RunHistory& h, const PopulationStore& s);
// The last generation took `seconds` on the timer.
void RecordGenerationTime(RunHistory& h, double seconds);

int RecordedCount(const RunHistory& h);
// The GenerationCounter generation i (0 = the oldest kept) played as.
int32_t RecordedGenerationNumber(const RunHistory& h, int i);
// The duration the timer last took at the end of generation i: its own, or an earlier
// generation's when it was single-stepped; none when no generation up to it was timed.
std::optional<double> DurationShownAt(const RunHistory& h, int i);
// The newest generation kept that played as GenerationCounter `generation`; -1 when none.
int RecordOfGeneration(const RunHistory& h, int32_t generation);
// `out` becomes the store as generation i began, all but its per-generation memory and record
// of decisions, which are left as they were: a generation lays them out anew, whatever they held.
void RebuildStart(const RunHistory& h, int i, PopulationStore& out);
// Plays generation i again on `out`, which holds its start: `out` becomes the store as the
// generation ended, and `observers` are told what they were told when it was played (its
// duration included).
void ReplayRecorded(const RunHistory& h, int i, PopulationStore& out, const EngineObservers& observers);
// Both: `out` becomes the store as generation i ended.
void RebuildEnd(const RunHistory& h, int i, PopulationStore& out, const EngineObservers& observers);

// Going on from the end of generation i: the generations after it are dropped.
void DropAfter(RunHistory& h, int i);
void ClearHistory(RunHistory& h);
// A new limit; the oldest generations beyond it are dropped at once.
void SetHistoryLimit(RunHistory& h, size_t bytes);
size_t HistoryBytes(const RunHistory& h);
// The generations of the world `s` a history of `limitBytes` has room for when each is kept
// whole, its start and every array, as a keyframe sharing nothing keeps it: the most a
// generation takes. Those between keyframes keep only what changed, so a run usually holds
// more; the newest generation is kept whatever it takes. 0 when the limit keeps no history.
int64_t GenerationsWithin(size_t limitBytes, const PopulationStore& s);

// Follows a store's run headless: each generation played on it is recorded in the history.
class HistoryRecorder : public SimulationObserver {
 public:
  HistoryRecorder(RunHistory& history, PopulationStore& store) : history_(history), store_(store) {}
  void GenerationBeginning() override { RecordGenerationStart(history_, store_); }
  void GenerationPlayed() override { RecordGenerationEnd(history_, store_); }
  void GenerationTimed(double seconds) override { RecordGenerationTime(history_, seconds); }

 private:
  RunHistory& history_;
  PopulationStore& store_;
};

}  // namespace zorlan
