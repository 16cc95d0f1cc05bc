#include "cli/run_tables.h"

#include <gtest/gtest.h>

namespace zorlan {
namespace {

TEST(RunTables, FloatsAreTheShortestTextThatReadsBack) {
  struct Case {
    float x;
    const char* text;
  };
  const Case cases[] = {{0.5f, "0.5"},       {1.0f / 3, "0.33333334"}, {0, "0"},
                        {-2.25f, "-2.25"},   {100000, "100000"},       {1e-05f, "1e-05"},
                        {0.0001f, "0.0001"}, {123456.7f, "123456.7"},  {1234567, "1.234567e+06"}};
  for (const Case& c : cases) EXPECT_EQ(CsvFloat(c.x), c.text) << c.text;
}

TEST(RunTables, RowsInColumnOrderWithEmptyCooperationWithoutMoves) {
  RunRecord record;
  GenerationStats g;
  g.generation = 3;
  g.meetings = 864;
  g.meanScore = 1.5f;
  g.cooperation = {0.25f, std::nullopt};
  g.emptyCells = 4;
  g.mutations = 2;
  g.seed = 4294967295u;
  record.generations = {g};
  record.history = {{10, {0.75f, 0.5f}}};
  EXPECT_EQ(StatsTable(record),
            "generation,meetings,mean_score,coop_clients,coop_entrepreneurs,empty_cells,mutations,seed\n"
            "3,864,1.5,0.25,,4,2,4294967295\n");
  EXPECT_EQ(HistoryTable(record), "generation,coop_clients,coop_entrepreneurs\n10,0.75,0.5\n");
}

}  // namespace
}  // namespace zorlan
