/*
 * Builds a run's record one generation at a time and keeps a running estimate of its size.
 * GenerationPlayed draws the statistics, the census and the cooperation sample from the store,
 * appends them and adds their bytes, until Full stops it. Clear, DropAfter and Restore replace or
 * shorten the record, then count its bytes afresh with RecordBytes. The incremental sums and that
 * full count must use the same sizes, or the limit would shift after a rewind.
 */
#include "files/run_record.h"

#include <algorithm>

#include "engine/cooperation_samples.h"
#include "engine/strategy_census.h"
#include "files/census_table.h"

namespace zorlan {

namespace {

GenerationStats StatsOf(const PopulationStore& s, int64_t mutations) {
  GenerationStats g;
  g.generation = s.run.generationCounter;
  // The list of generation seeds must not be empty here; its last one is taken as this
  // generation's.
  g.seed = s.run.seeds.generations.back();
  g.mutations = mutations;
  const int n = s.playerCount;
  float scores = 0;
  std::array<float, 2> ci{}, moves{};
  int64_t moveTotal = 0;
  for (int p = 1; p <= n; ++p) {
    scores += s.memory.Score(p, 1);
    const int made = s.memory.MoveCounter(p, 0);
    moveTotal += made;
    if (made > 0) {
      const int group = IsEntrepreneur(s, Current, p) ? 1 : 0;
      ci[group] += s.memory.HistoryCi(p)[made];
      moves[group] += static_cast<float>(made);
    }
    if (s.genome[Current][p].searchByte == kEmptyCellByte) ++g.emptyCells;
  }
  g.meetings = moveTotal / 2;  // every meeting that plays counts a move for each side
  g.meanScore = scores / static_cast<float>(n);
  // Weighted by moves, not by player: clients with Ci 3 over 4 moves and 1 over 6 give 4 / 10 =
  // 0.4. A group without moves keeps no value, which also avoids dividing by zero.
  for (int group = 0; group < 2; ++group)
    if (moves[group] > 0) g.cooperation[group] = ci[group] / moves[group];
  return g;
}

// The sample of this generation when it is a check generation: the one RecordCooperationSamples
// wrote, or past the store's last sample the one it would have written.
std::optional<CooperationSample> SampleOf(const PopulationStore& s) {
  const int period = s.parameters.coopCheckPeriod, g = s.run.generationCounter;
  // The period is tested first because g % 0 is undefined. With period 10, generations 10 and 20
  // give a sample, 0 and 15 none.
  if (period < 1 || g % period != 0 || g / period < 1) return std::nullopt;
  return CooperationSample{g, GenerationCooperation(s)};
}

CensusShares SharesOf(const StrategyCensus& census, int32_t generation) {
  CensusShares shares{generation, {}};
  shares.holders.reserve(census.groups.size());
  for (const StrategyGroup& g : census.groups) shares.holders.emplace_back(g.id, Holders(g));
  return shares;
}

size_t SharesBytes(const CensusShares& shares) {
  return sizeof(CensusShares) + shares.holders.size() * sizeof(shares.holders[0]);
}

size_t CensusBytes(size_t rows) { return rows * sizeof(CensusRow) + sizeof(std::pair<int32_t, size_t>); }

size_t NamesBytes(const std::vector<std::string>& names) {
  size_t bytes = 0;
  for (const std::string& name : names) bytes += sizeof(name) + name.size();
  return bytes;
}

// Any new member of RunRecord that grows has to be counted here and in GenerationPlayed alike.
size_t RecordBytes(const RunRecord& r) {
  size_t bytes = r.generations.size() * sizeof(GenerationStats) + r.samples.size() * sizeof(CooperationSample) +
                 r.census.size() * sizeof(CensusRow) + r.censusStarts.size() * sizeof(r.censusStarts[0]) +
                 NamesBytes(r.censusNames);
  for (const CensusShares& shares : r.shares) bytes += SharesBytes(shares);
  return bytes;
}

// The entries of `rows`, in generation order, up to `generation`.
template <class Row>
void KeepUpTo(std::vector<Row>& rows, int32_t generation) {
  // Cuts at the first later entry, so it relies on the rows being sorted; with none later nothing
  // is erased.
  rows.erase(std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.generation > generation; }),
             rows.end());
}

}  // namespace

int RunRecorder::CensusPeriod() const {
  return census_.followCheckPeriod ? s_.parameters.coopCheckPeriod : census_.period;
}

void RunRecorder::GenerationPlayed() {
  // The size is tested before the generation is added, so the last one accepted may carry the
  // record past its limit. Once full, done_ is not called either.
  if (Full()) return;
  GenerationStats g = StatsOf(s_, std::exchange(mutations_, 0));
  const int period = CensusPeriod();
  const bool rows = period > 0 && g.generation % period == 0;
  if (census_.strategies || rows) {
    const StrategyCensus census = TakeCensus(s_, Previous);
    g.strategies = static_cast<int>(census.groups.size());
    if (rows) {
      // The names are shared by all censuses, so only their growth is added: 80 bytes before and
      // 120 after add 40.
      const size_t names = NamesBytes(record_.censusNames);
      // Must come before AppendCensusRows, while the size of the census is still the index of its
      // first new row.
      record_.censusStarts.emplace_back(g.generation, record_.census.size());
      AppendCensusRows(s_, census, Previous, record_.census, record_.censusNames);
      bytes_ += CensusBytes(census.groups.size()) + NamesBytes(record_.censusNames) - names;
    }
    if (rows && census_.shares) {
      record_.shares.push_back(SharesOf(census, g.generation));
      bytes_ += SharesBytes(record_.shares.back());
    }
  }
  record_.generations.push_back(g);
  bytes_ += sizeof(GenerationStats);
  if (const auto sample = SampleOf(s_)) {
    record_.samples.push_back(*sample);
    bytes_ += sizeof(CooperationSample);
  }
  if (done_) done_(static_cast<int>(record_.generations.size()));
}

void RunRecorder::Clear() { Restore({}); }

void RunRecorder::DropAfter(int32_t generation) {
  KeepUpTo(record_.generations, generation);
  KeepUpTo(record_.samples, generation);
  KeepUpTo(record_.shares, generation);
  auto& starts = record_.censusStarts;
  const auto later = std::find_if(starts.begin(), starts.end(), [&](const auto& c) { return c.first > generation; });
  // The first dropped census tells where to cut the rows, so this precedes the erase. With starts
  // at rows 0, 7 and 12 for generations 10, 20 and 30, DropAfter(20) keeps 12 rows. censusNames is
  // left whole.
  if (later != starts.end()) record_.census.resize(later->second);
  starts.erase(later, starts.end());
  // Mutations counted since the last recorded generation belong to the course being dropped.
  mutations_ = 0;
  bytes_ = RecordBytes(record_);
}

void RunRecorder::Restore(RunRecord record) {
  record_ = std::move(record);
  mutations_ = 0;
  bytes_ = RecordBytes(record_);
}

}  // namespace zorlan
