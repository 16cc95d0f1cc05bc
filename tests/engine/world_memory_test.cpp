/*
 * Holds the memory estimate for a world against what its vectors really take up, then checks the
 * message that refuses a world too big for the free memory. The first test builds small worlds,
 * runs them and measures the store afterwards, so that the estimate is bounded from both sides.
 * The second needs no world, since the refusal is worked out from a player count, a run shape and
 * a number of free bytes.
 */
#include "engine/world_memory.h"

#include <gtest/gtest.h>

#include "engine/run_control.h"
#include "engine/neighbourhoods.h"
#include "engine/startup.h"
#include "strategies/fills.h"

namespace zorlan {
namespace {

template <class T>
uint64_t Held(const std::vector<T>& v) {
  // Capacity, not size: room reserved but not yet filled takes memory too.
  return v.capacity() * sizeof(T);
}

// What the store's arrays and its generation memory hold.
uint64_t HeldBy(const PopulationStore& s) {
  const GenerationMemory& m = s.memory;
  return Held(s.genome[0]) + Held(s.genome[1]) + Held(s.entrepreneurFlag[0]) + Held(s.entrepreneurFlag[1]) +
         Held(s.entrepreneurNeighbours) + Held(s.neighbourList) + Held(s.lattice.flags) + Held(s.lattice.neighbours) +
         Held(s.run.modelChoice) + Held(s.run.outToday) + Held(m.meetingsSoFar) + Held(m.movesPlayed) + Held(m.table) +
         Held(m.scoreTable) + Held(m.selfGames) + Held(m.historyStart) + Held(m.moveStart) + Held(m.recordCount) +
         Held(m.recordRoom) + Held(m.sums) + Held(m.moveLog) +
         Held(m.pairedEntrepreneurs) + Held(m.trades);
}

// The estimate bounds what a world and its runs hold, every player playing, and is near it
// without the plan, which the generation holds apart from the store.
TEST(WorldMemory, TheEstimateBoundsTheWorldAndItsGenerations) {
  struct Case {
    int type, iterations, reserve;
    bool selfPlay;
  };
  for (const Case& c : {Case{2, 1, 1, true}, Case{12, 8, 24, false}, Case{13, 4, 24, false}, Case{0, 3, 2, false}}) {
    PopulationStore s = StartUpStore(4);
    ASSERT_TRUE(CreatePlainWorld(s, {30, 40}, kNoObservers));
    // One element more than there are players, as players count from 1 and element 0 belongs to
    // none.
    FillByEntries(s, std::vector<int>(s.playerCount + 1, 3));  // everybody plays
    s.settings.options.allPairs = true;
    s.settings.options.selfPlay = c.selfPlay;
    SelectType(s, c.type);
    SetReserve(s, c.reserve);
    s.settings.nextIterations = static_cast<uint8_t>(c.iterations);
    // Taken only after the type, reserve and iterations are set, because the shape is read from
    // these settings.
    const RunShape run = NextRunShape(s.settings);
    const uint64_t estimate = WorldBytes(s.playerCount, {}, false) + WorldBytes(s.playerCount, run);
    RunGenerations(s, 3, kNoObservers);
    EXPECT_LE(HeldBy(s), estimate) << "type " << c.type;
    // HeldBy does not count the plan, so it comes off before the lower bound; left in, it would
    // make the estimate look too loose.
    const uint64_t store = estimate - PlanBytes(s.playerCount, run);
    // At least six tenths must be in use: of 1000 estimated bytes, 600 or more.
    EXPECT_GE(HeldBy(s), store * 6 / 10) << "type " << c.type << ": " << HeldBy(s) << " of " << store;
  }
}

TEST(WorldMemory, AWorldBeyondTheFreeMemoryIsRefusedInOneLine) {
  const RunShape classic{8, 1, 8};
  const uint64_t needed = WorldBytes(1000000, classic);
  // Exactly the needed bytes are enough; one byte fewer, below, is refused.
  EXPECT_EQ(MemoryRefusal(1000000, classic, needed), std::nullopt);
  EXPECT_EQ(MemoryRefusal(1000000, classic, std::nullopt), std::nullopt) << "unknown: not refused";
  const auto refusal = MemoryRefusal(1000000, classic, needed - 1);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->rfind("a world of 1000000 players would need about ", 0), 0u) << *refusal;
  EXPECT_NE(refusal->find(" with 8 neighbours and 8 meetings a generation, more than the "), std::string::npos) << *refusal;
  // A GB is 10^9 bytes here: 1000000000 reads 1.0, where units of 2^30 would give 0.9.
  const std::string store = MemoryRefusal(4194304, {}, 1000000000).value_or("");
  EXPECT_NE(store.find(" GB, more than the 1.0 GB this machine has free"), std::string::npos) << store;
  EXPECT_EQ(store.find(" neighbours"), std::string::npos) << "the world alone: " << store;
  EXPECT_GT(WorldBytes(2000, {24, 8, 192}), WorldBytes(2000, classic));
}

}  // namespace
}  // namespace zorlan
