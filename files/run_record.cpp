#include "files/run_record.h"

#include "engine/strategy_census.h"
#include "files/census_table.h"

namespace zorlan {

namespace {

GenerationStats StatsOf(const PopulationStore& s, int64_t mutations) {
  GenerationStats g;
  g.generation = s.run.generationCounter;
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
  for (int group = 0; group < 2; ++group)
    if (moves[group] > 0) g.cooperation[group] = ci[group] / moves[group];
  return g;
}

// The sample RecordCooperationHistory wrote at this generation, if it wrote one.
std::optional<HistorySample> SampleOf(const PopulationStore& s) {
  const int period = s.parameters.coopCheckPeriod, g = s.run.generationCounter;
  if (period < 1 || g % period != 0 || g / period < 1 || g / period > 100) return std::nullopt;
  const auto& h = s.cooperation.history;
  return HistorySample{g, {h[0][g / period], h[1][g / period]}};
}

CensusShares SharesOf(const StrategyCensus& census, int32_t generation) {
  CensusShares shares{generation, {}};
  shares.holders.reserve(census.groups.size());
  for (const StrategyGroup& g : census.groups) shares.holders.emplace_back(g.id, Holders(g));
  return shares;
}

}  // namespace

int RunRecorder::CensusPeriod() const {
  return census_.followCheckPeriod ? s_.parameters.coopCheckPeriod : census_.period;
}

void RunRecorder::GenerationPlayed() {
  if (Full()) return;
  GenerationStats g = StatsOf(s_, std::exchange(mutations_, 0));
  const int period = CensusPeriod();
  const bool rows = period > 0 && g.generation % period == 0;
  if (census_.strategies || rows) {
    const StrategyCensus census = TakeCensus(s_, Previous);
    g.strategies = static_cast<int>(census.groups.size());
    if (rows) {
      const std::string written = CensusRows(s_, census, Previous, g.generation);
      record_.census += written;
      bytes_ += written.size();
    }
    if (rows && census_.shares) {
      record_.shares.push_back(SharesOf(census, g.generation));
      bytes_ += sizeof(CensusShares) + record_.shares.back().holders.size() * sizeof(record_.shares.back().holders[0]);
    }
  }
  record_.generations.push_back(g);
  bytes_ += sizeof(GenerationStats);
  if (const auto sample = SampleOf(s_)) {
    record_.history.push_back(*sample);
    bytes_ += sizeof(HistorySample);
  }
  if (done_) done_(static_cast<int>(record_.generations.size()));
}

void RunRecorder::Clear() {
  record_ = {};
  mutations_ = 0;
  bytes_ = 0;
}

}  // namespace zorlan
