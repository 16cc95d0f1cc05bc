#include "engine/torus_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/neighbour_lists.h"
#include "engine/neighbourhoods.h"
#include "engine/option_changes.h"
#include "engine/run_control.h"
#include "engine/startup.h"
#include "strategies/fills.h"

namespace zorlan {
namespace {

// The table as the first iteration counts it: slot after slot, each player in turn meeting its
// neighbour there, both counting the meeting.
struct CountedTable {
  std::vector<std::vector<int>> partner, partnerMeeting;  // [p][j]
};

CountedTable CountMeetings(const Torus& torus, const std::vector<int>& slots) {
  const int n = torus.Rows() * torus.Columns();
  CountedTable t{std::vector<std::vector<int>>(n + 1, {0}), std::vector<std::vector<int>>(n + 1, {0})};
  for (int k : slots)
    for (int i = 1; i <= n; ++i) {
      const int q = torus.Neighbour(i, k);
      const int mi = static_cast<int>(t.partner[i].size()), mq = static_cast<int>(t.partner[q].size());
      t.partner[i].push_back(q);
      t.partnerMeeting[i].push_back(mq);
      t.partner[q].push_back(i);
      t.partnerMeeting[q].push_back(mi);
    }
  return t;
}

TEST(TorusTable, IsTheTableTheFirstIterationCounts) {
  for (auto [rows, columns] : std::vector<std::pair<int, int>>{{5, 5}, {6, 7}, {9, 13}, {40, 50}})
    for (int type : {0, 2, 5, 7, 10, 12}) {
      const Torus torus(rows, columns);
      const std::vector<int> slots = PlayedSlots(kNeighbourhoodTypes[type].code);
      const TorusTable table(torus, slots);
      const CountedTable counted = CountMeetings(torus, slots);
      const int meetings = 2 * static_cast<int>(slots.size());
      for (int p = 1; p <= rows * columns; ++p) {
        std::vector<int> inTurn{0};
        table.ForEachPartner(p, meetings, [&inTurn](int, int q) { inTurn.push_back(q); });
        ASSERT_EQ(inTurn, counted.partner[p]) << rows << " x " << columns << ", type " << type << ", player " << p;
        for (int j = 1; j <= meetings; ++j) {
          ASSERT_EQ(table.Partner(p, j), counted.partner[p][j]) << "player " << p << " meeting " << j;
          ASSERT_EQ(table.PartnerMeeting(p, j), counted.partnerMeeting[p][j]) << "player " << p << " meeting " << j;
        }
      }
    }
}

// At the largest size the players by the last index meet the players across the edges.
TEST(TorusTable, MeetsAcrossTheEdgesOfTheLargestWorld) {
  const Torus torus(2048, 2048);
  const TorusTable table(torus, PlayedSlots(kNeighbourhoodTypes[2].code));  // Moore
  const int last = 2048 * 2048;
  std::vector<int> partners;
  table.ForEachPartner(last, 8, [&partners](int, int q) { partners.push_back(q); });
  // In each slot the visitor, across the first row or before in the last, comes first; the
  // neighbours visited wrap to the first row and the first column.
  EXPECT_EQ(partners, (std::vector<int>{2048, last - 2048, 2047, 2046 * 2048 + 1, last - 1, 2047 * 2048 + 1,
                                        last - 2049, 1}));
}

// A world large enough to lay its memory out from the table: 260 x 260 players, every pair or
// the entrepreneurs' lattice, two generations of a neighbourhood type; with its lists kept (and
// so its table and trades), or not.
PopulationStore Played(bool lattice, int type, bool listsKept) {
  PopulationStore s = StartUpStore(5);
  if (lattice)
    EXPECT_TRUE(CreateLatticeWorld(s, {130, 130, 1, 1}, kNoObservers));
  else
    EXPECT_TRUE(CreatePlainWorld(s, {260, 260}, kNoObservers));
  FillWorld(s, kFillByPortions);
  s.settings.options.allPairs = !lattice;
  s.settings.options.selfPlay = true;
  SelectType(s, type);
  SetSameNeighbours(s, !lattice);
  ChooseRule(s, TransitionRule::kMaxiMax);
  s.settings.nextIterations = 2;
  ToggleRun(s, RunMode::OnTimer, kNoObservers);
  if (listsKept) KeepNeighbourLists(s);
  for (int g = 0; g < 2; ++g) TimerTick(s, kNoObservers);
  return s;
}

TEST(TorusTable, PlaysAWorldAsTheTableKept) {
  for (auto [lattice, type] : std::vector<std::pair<bool, int>>{{false, 2}, {false, 12}, {true, 2}}) {
    SCOPED_TRACE(type);
    const PopulationStore worked = Played(lattice, type, false), kept = Played(lattice, type, true);
    ASSERT_TRUE(worked.memory.table.empty()) << "nothing held";
    ASSERT_FALSE(kept.memory.table.empty());
    // Every pair playing, the trades are kept as runs of one slot's and read back as they are played.
    EXPECT_EQ(worked.memory.sweptRuns.empty(), lattice);
    EXPECT_EQ(worked.memory.trades.empty(), !lattice);
    EXPECT_TRUE(kept.memory.sweptRuns.empty());
    EXPECT_EQ(worked.genome, kept.genome) << lattice;
    EXPECT_EQ(worked.memory.scoreTable, kept.memory.scoreTable) << lattice;
    EXPECT_EQ(worked.memory.sums, kept.memory.sums) << lattice;
    for (int p = 1; p <= worked.playerCount; ++p)
      for (int j = 0; j <= worked.memory.neighbours; ++j)
        ASSERT_EQ(worked.memory.MeetingTable(p, j), kept.memory.MeetingTable(p, j)) << "player " << p << " meeting " << j;
  }
}

}  // namespace
}  // namespace zorlan
