#pragma once
// What a run leaves for its CSV tables, written down generation by generation as it ends: the
// statistics of every generation, the cooperation samples recorded, and the census of the
// strategies that played. The runner and the windows follow their runs with the same recorder,
// so a run seen in a window and a batch run give the same tables.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/observers.h"
#include "engine/population_store.h"
#include "files/census_table.h"

namespace zorlan {

struct GenerationStats {
  int32_t generation = 0;
  uint32_t seed = 0;                                // the seed the generation started with
  int64_t meetings = 0;                             // PlayMeeting calls
  float meanScore = 0;                              // float sum of the comparison scores over p in order, / N
  std::array<std::optional<float>, 2> cooperation;  // clients, entrepreneurs: Ci per move, none without moves
  int emptyCells = 0;                               // Current SearchByte 25 at the end of the generation
  int64_t mutations = 0;                            // Mutate calls
  int strategies = 0;                               // distinct strategies that played; 0 when not counted
};

struct CooperationSample {
  int32_t generation = 0;
  std::array<float, 2> cooperation{};  // clients, entrepreneurs
};

// How many players held each strategy in one census: (StrategyId, holders), in census order.
struct CensusShares {
  int32_t generation = 0;
  std::vector<std::pair<uint64_t, int>> holders;
};

struct RunRecord {
  std::vector<GenerationStats> generations;
  std::vector<CooperationSample> samples;  // the cooperation samples this run recorded
  std::vector<CensusRow> census;       // the rows of the censuses taken, one after the other
  std::vector<std::pair<int32_t, size_t>> censusStarts;  // each census's generation and its first row
  std::vector<std::string> censusNames;  // the library entries' names the rows name
  std::vector<CensusShares> shares;    // of the same censuses, when asked for
};

// When a run takes the census of the strategies that played: it costs a pass over the world, so
// only for an output that shows it.
struct CensusTaking {
  bool strategies = false;         // every generation, for GenerationStats::strategies
  int period = 0;                  // census rows at every generation G that it divides; 0 for none
  bool followCheckPeriod = false;  // period is the world's cooperation check period at each generation
  bool shares = false;             // RunRecord::shares beside the rows
  // The record's size at most, in bytes: a run that goes on past it leaves the record as it is.
  size_t mostBytes = SIZE_MAX;
};

// Follows a run: counts the mutations and writes down every generation as it ends, then calls
// `done` with the number of generations recorded. The genomes that played and earned the
// scores are the Previous ones then, the ones the census reads.
class RunRecorder : public SimulationObserver {
 public:
  RunRecorder(const PopulationStore& s, CensusTaking census, std::function<void(int)> done = {})
      : s_(s), census_(census), done_(std::move(done)) {}

  void PlayerMutated(int) override { ++mutations_; }
  void GenerationPlayed() override;
  const RunRecord& Record() const { return record_; }
  // The record has grown to its most bytes: it takes no more generations.
  bool Full() const { return bytes_ >= census_.mostBytes; }
  RunRecord Take() { return std::exchange(record_, {}); }
  // Forgets the generations recorded: the run starts anew.
  void Clear();
  // Forgets the generations after `generation`: the run goes on from its end.
  void DropAfter(int32_t generation);
  // The run goes on from the end of a record taken before.
  void Restore(RunRecord record);

 private:
  int CensusPeriod() const;

  const PopulationStore& s_;
  const CensusTaking census_;
  const std::function<void(int)> done_;
  int64_t mutations_ = 0;  // Mutate calls of the generation being played
  RunRecord record_;
  size_t bytes_ = 0;  // what record_ holds: its stats, samples, census rows and shares
};

}  // namespace zorlan
