/*
 * Compares the CSV text made from a hand-filled run record, and the header of a sweep's table,
 * with the exact text expected, so a changed column order or number format fails here.
 */
#include "cli/run_tables.h"

#include <gtest/gtest.h>

namespace zorlan {
namespace {

TEST(RunTables, RowsInColumnOrderWithEmptyCooperationWithoutMoves) {
  RunRecord record;
  GenerationStats g;
  g.generation = 3;
  g.meetings = 864;
  g.meanScore = 1.5f;
  g.cooperation = {0.25f, std::nullopt};
  g.emptyCells = 4;
  g.mutations = 2;
  // The largest 32-bit seed, which would print as -1 if it passed through a signed int.
  g.seed = 4294967295u;
  g.strategies = 17;
  record.generations = {g};
  record.samples = {{10, {0.75f, 0.5f}}};
  EXPECT_EQ(StatsTable(record),
            "generation,meetings,mean_score,coop_clients,coop_entrepreneurs,empty_cells,mutations,seed,strategies\n"
            "3,864,1.5,0.25,,4,2,4294967295,17\n");
  EXPECT_EQ(CooperationSamplesTable(record), "generation,coop_clients,coop_entrepreneurs\n10,0.75,0.5\n");
}

// A swept setting named as a stats column gets a name of its own; the others keep theirs.
TEST(RunTables, SweepHeaderNamesEveryColumnOnce) {
  // Only whole names clash: "mutations" gets a suffix, "seed_scheme" stays, and the stats' own
  // seed becomes generation_seed beside the run's.
  const std::string header = SweepTableHeader({"rule", "mutations", "seed_scheme"});
  EXPECT_EQ(header,
            "run,seed,rule,mutations_setting,seed_scheme,generation,meetings,mean_score,coop_clients,"
            "coop_entrepreneurs,empty_cells,mutations,generation_seed,strategies\n");
}

}  // namespace
}  // namespace zorlan
