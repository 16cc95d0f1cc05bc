// The recorder of a run: what it writes down of each generation, and where it stops.
#include "files/run_record.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/test_world.h"
#include "engine/strategy_census.h"
#include "files/run_tables.h"

namespace zorlan {
namespace {

// Generation by generation: the stats and the census taken as the generation left the world,
// the shares and census rows at every check period the world has then.
TEST(RunRecorder, WritesDownEveryGenerationAndTheCensusAtTheCheckPeriod) {
  PopulationStore s = CreatedWorld(3);
  s.parameters.coopCheckPeriod = 2;
  RunRecorder recorder(s, {.strategies = true, .followCheckPeriod = true, .shares = true});
  std::vector<int> strategies;
  for (int g = 1; g <= 5; ++g) {
    RunGenerations(s, 1, {&recorder, nullptr});
    strategies.push_back(static_cast<int>(TakeCensus(s, Previous).groups.size()));
  }
  const RunRecord& r = recorder.Record();
  ASSERT_EQ(r.generations.size(), 5u);
  for (int g = 0; g < 5; ++g) {
    EXPECT_EQ(r.generations[g].generation, g + 1);
    EXPECT_EQ(r.generations[g].strategies, strategies[g]) << g;
  }
  ASSERT_EQ(r.shares.size(), 2u);
  EXPECT_EQ(r.shares[0].generation, 2);
  EXPECT_EQ(r.shares[1].generation, 4);
  EXPECT_EQ(r.shares[1].holders.size(), static_cast<size_t>(strategies[3]));
  int holders = 0;
  for (const auto& [id, n] : r.shares[1].holders) holders += n;
  EXPECT_EQ(holders, s.playerCount);
  // The census rows of generations 2 and 4 under their header.
  const std::string census = CensusTable(r);
  EXPECT_EQ(std::count(census.begin(), census.end(), '\n'), 1 + strategies[1] + strategies[3]);
}

// A full record keeps its generations as they were while the run goes on; a cleared one starts
// again from the next generation.
TEST(RunRecorder, StopsWhenFullAndStartsAgainWhenCleared) {
  PopulationStore s = CreatedWorld(4);
  RunRecorder recorder(s, {.strategies = true, .mostBytes = 3 * sizeof(GenerationStats)});
  RunGenerations(s, 5, {&recorder, nullptr});
  EXPECT_TRUE(recorder.Full());
  ASSERT_EQ(recorder.Record().generations.size(), 3u);
  EXPECT_EQ(recorder.Record().generations.back().generation, 3);
  recorder.Clear();
  EXPECT_FALSE(recorder.Full());
  RunGenerations(s, 1, {&recorder, nullptr});
  ASSERT_EQ(recorder.Record().generations.size(), 1u);
  EXPECT_EQ(recorder.Record().generations.back().generation, 6);
}

// The three tables and the shares a record holds, side by side.
std::string Tables(const RunRecord& r) {
  std::string text = CooperationSamplesTable(r) + StatsTable(r) + CensusTable(r);
  for (const CensusShares& shares : r.shares) {
    text += std::to_string(shares.generation) + ":";
    for (const auto& [id, n] : shares.holders) text += " " + std::to_string(id) + "=" + std::to_string(n);
    text += "\n";
  }
  return text;
}

// A record cut after generation K holds what a run of K generations from the same world would
// have written, census rows and shares included; the run goes on from there as that run would.
TEST(RunRecorder, DroppingTheLaterGenerationsLeavesTheRecordOfTheShorterRun) {
  PopulationStore start = CreatedWorld(6);
  start.parameters.coopCheckPeriod = 2;
  start.parameters.mutationFrequency = 0.2f;
  const CensusTaking census{.strategies = true, .followCheckPeriod = true, .shares = true};
  for (int kept : {0, 1, 3, 4, 6}) {
    PopulationStore longer = start, shorter = start;
    RunRecorder cut(longer, census), whole(shorter, census);
    RunGenerations(longer, 6, {&cut, nullptr});
    RunGenerations(shorter, kept, {&whole, nullptr});
    cut.DropAfter(kept);
    EXPECT_EQ(Tables(cut.Record()), Tables(whole.Record())) << kept;
    EXPECT_EQ(cut.Record().generations.size(), static_cast<size_t>(kept));
    // Going on from the end of generation K.
    longer = shorter;
    RunGenerations(longer, 2, {&cut, nullptr});
    RunGenerations(shorter, 2, {&whole, nullptr});
    EXPECT_EQ(Tables(cut.Record()), Tables(whole.Record())) << kept << " and 2 more";
  }
}

// A full record cut back takes generations again; a record taken and restored is as it was,
// full or not.
TEST(RunRecorder, ACutOrRestoredRecordCountsItsSizeAgain) {
  PopulationStore s = CreatedWorld(4);
  RunRecorder recorder(s, {.strategies = true, .mostBytes = 3 * sizeof(GenerationStats)});
  RunGenerations(s, 4, {&recorder, nullptr});
  ASSERT_TRUE(recorder.Full());
  RunRecord taken = recorder.Take();
  const std::string tables = Tables(taken);
  recorder.Restore(std::move(taken));
  EXPECT_TRUE(recorder.Full());
  EXPECT_EQ(Tables(recorder.Record()), tables);
  recorder.DropAfter(1);
  EXPECT_FALSE(recorder.Full());
  RunGenerations(s, 3, {&recorder, nullptr});
  ASSERT_EQ(recorder.Record().generations.size(), 3u);
  EXPECT_EQ(recorder.Record().generations[1].generation, 5);
  EXPECT_TRUE(recorder.Full());
}

}  // namespace
}  // namespace zorlan
