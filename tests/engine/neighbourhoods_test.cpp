/*
 * Checks how each player's 24 neighbour slots are found, redrawn and chosen from the menu. Slots 0
 * to 11 each have an opposite 12 places further on, and nearly every test leans on that mirror
 * rule. Geometric lists are worked out from the torus size and serve as the reference for whatever
 * random drawing must leave alone. Drawing is tested by its properties, by the number of draws it
 * takes from the generator, and against a step-by-step pairing run from the same seed. The last
 * tests cover the settings that a choice of type changes and the dialog texts computed from them.
 */
#include "engine/neighbourhoods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/neighbour_lists.h"
#include "tests/engine/step_by_step_pairing.h"

namespace zorlan {
namespace {

// The neighbourhood in force stays at its default, code 2, which has no random slots. The store
// therefore holds no lists of its own until a test keeps them or draws into them.
PopulationStore World(int rows, int columns) {
  PopulationStore s;
  s.worldRows = static_cast<int16_t>(rows);
  s.worldColumns = static_cast<int16_t>(columns);
  s.playerCount = rows * columns;
  AllocatePopulation(s, s.playerCount);
  BuildNeighbourLists(s);
  return s;
}

// Both ends are included, so Range(0, 3) gives 0, 1, 2, 3.
std::vector<int> Range(int first, int last, int step = 1) {
  std::vector<int> v;
  for (int k = first; k <= last; k += step) v.push_back(k);
  return v;
}

TEST(NeighbourhoodTypes, CodesCountsAndSlotsOfTheFifteenTypes) {
  // Both vectors name only slots 0 to 11, since slot k + 12 follows from slot k. Code 24, for
  // instance, plays 0 to 3 but redraws only 0 and 2, so its diagonal neighbours stay geometric.
  struct Row {
    int code, count;
    std::vector<int> played, random;
  };
  const std::vector<int> evenInner{0, 2}, evenOuter{4, 6, 8, 10}, evenAll{0, 2, 4, 6, 8, 10};
  // The position in this table is the type number used by the menu functions, so the rows must
  // keep the order of kNeighbourhoodTypes.
  const std::vector<Row> table = {
      {1, 4, evenInner, {}},
      {25, 4, evenInner, evenInner},
      {0, 8, Range(0, 3), {}},
      {16, 8, Range(0, 3), Range(0, 3)},
      {24, 8, Range(0, 3), evenInner},
      {7, 8, evenOuter, {}},
      {31, 8, evenOuter, evenOuter},
      {6, 16, Range(4, 11), {}},
      {22, 16, Range(4, 11), Range(4, 11)},
      {30, 16, Range(4, 11), evenOuter},
      {3, 12, evenAll, {}},
      {27, 12, evenAll, evenAll},
      {2, 24, Range(0, 11), {}},
      {18, 24, Range(0, 11), Range(0, 11)},
      {26, 24, Range(0, 11), evenAll},
  };
  for (int t = 0; t < 15; ++t) {
    const NeighbourhoodType& type = kNeighbourhoodTypes[t];
    EXPECT_EQ(type.code, table[t].code) << t;
    EXPECT_EQ(type.neighbourCount, table[t].count) << t;
    EXPECT_EQ(PlayedSlots(type.code), table[t].played) << t;
    EXPECT_EQ(RandomSlots(type.code), table[t].random) << t;
    EXPECT_EQ(2 * PlayedSlots(type.code).size(), type.neighbourCount) << "each played slot also meets its mirror";
    EXPECT_EQ(TypeCode(t, false).code, table[t].code);
    EXPECT_EQ(TypeCode(t, true).code, table[t].code + kSameNeighboursBit);
    EXPECT_EQ(TypeOfCode(static_cast<uint8_t>(table[t].code)), t);
    // The same-neighbours bit must not affect the lookup: 25 and 25 + 32 = 57 both give type 1.
    EXPECT_EQ(TypeOfCode(static_cast<uint8_t>(table[t].code + kSameNeighboursBit)), t);
  }
  EXPECT_STREQ(kNeighbourhoodTypes[0].caption, " 0)    4 inner neighbours (Von Neumann)");
  EXPECT_STREQ(kNeighbourhoodTypes[2].caption, " 2)    8 inner neighbourss (Moore)");
  EXPECT_STREQ(kNeighbourhoodTypes[14].caption, "14)   12 inner and outer neighbours + 12 random");
  // Neither 5 nor 20 is the code of a listed type, and the answer is then -1 rather than a nearby
  // type.
  EXPECT_EQ(TypeOfCode(5), -1);
  EXPECT_EQ(TypeOfCode(16 + 4), -1);
}

TEST(NeighbourSlots, MirrorSlotsAreOppositeAndCoverTheBlock) {
  std::set<std::pair<int, int>> cells;
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(kSlotOffsets[k + 12].row, -kSlotOffsets[k].row) << k;
    EXPECT_EQ(kSlotOffsets[k + 12].column, -kSlotOffsets[k].column) << k;
  }
  for (const SlotOffset& o : kSlotOffsets) {
    EXPECT_LE(std::abs(o.row), 2);
    EXPECT_LE(std::abs(o.column), 2);
    cells.insert({o.row, o.column});
  }
  // A 5 x 5 block without its centre has 24 cells, so 24 distinct offsets within two steps, none
  // of them (0, 0), cover it exactly.
  EXPECT_EQ(cells.size(), 24u);
  EXPECT_EQ(cells.count({0, 0}), 0u);
}

TEST(NeighbourLists, WrapRoundTheTorus) {
  const PopulationStore s = World(9, 9);
  const NeighbourLists lists(s);
  // Players are numbered from 1 along the rows, so player 1 is at row 0, column 0. One step up
  // wraps to row 8, giving 8 * 9 + 0 + 1 = 73; two up and two left gives 7 * 9 + 7 + 1 = 71.
  EXPECT_EQ(lists(1, 0), 73);
  EXPECT_EQ(lists(1, 15), 81);
  EXPECT_EQ(lists(1, 4), 64);
  EXPECT_EQ(lists(1, 22), 71);
  EXPECT_EQ(lists(1, 2), 2);
  EXPECT_EQ(lists(1, 14), 9);
  const PopulationStore wide = World(5, 7);
  EXPECT_EQ(NeighbourLists(wide)(15, 0), 8);    // row 2, column 0: north is row 1
  EXPECT_EQ(NeighbourLists(wide)(15, 14), 21);  // west wraps to the row's last column
  EXPECT_EQ(NeighbourLists(wide)(35, 16), 14);  // row 4, column 6: two down is row 1
  // Five by five is the least size at which the slots cannot coincide: the 24 neighbours are then
  // all the other players. On a shorter side two steps either way would overlap.
  const PopulationStore smallest = World(5, 5);
  for (const PopulationStore* w : {&s, &wide, &smallest}) {
    const NeighbourLists around(*w);
    EXPECT_EQ(around.Row(0), SlotRow{}) << "player 0 has no neighbours";
    for (int p = 1; p <= w->playerCount; ++p) {
      const SlotRow row = around.Row(p);
      // Only the first 24 entries are partners; the row has one more, checked below to be 0, which
      // would otherwise count as an extra value.
      const std::set<int> distinct(row.begin(), row.begin() + 24);
      EXPECT_EQ(distinct.size(), 24u) << "no partner twice on a geometric list";
      EXPECT_EQ(distinct.count(p), 0u);
      EXPECT_EQ(row[24], 0);
      // If q is p's neighbour in slot k, then p is q's neighbour in slot k + 12.
      for (int k = 0; k < 12; ++k) EXPECT_EQ(around(row[k], k + 12), p);
    }
  }
}

// p's neighbour in slot k on a torus of rows x columns, by the remainders.
int TorusNeighbour(int rows, int columns, int p, int k) {
  // The remainder of a negative number is not positive in C++, hence the second step: for -2 on a
  // side of 5, -2 % 5 is -2, plus 5 is 3, and 3 % 5 is 3.
  const auto wrap = [](int v, int n) { return (v % n + n) % n; };
  const int r = (p - 1) / columns, c = (p - 1) % columns;
  return wrap(r + kSlotOffsets[k].row, rows) * columns + wrap(c + kSlotOffsets[k].column, columns) + 1;
}

// Worked out rather than kept, the lists are the torus's for any size, the narrowest and the
// largest included: every player of the first, second, last and second last rows and columns.
TEST(NeighbourLists, AreTheTorussAtEverySize) {
  for (auto [rows, columns] : std::vector<std::pair<int, int>>{
           {1, 1}, {1, 6}, {2, 3}, {3, 2}, {5, 5}, {7, 2048}, {2048, 5}, {2047, 2039}, {2048, 2048}}) {
    PopulationStore s;  // the size alone: its lists read nothing else
    s.worldRows = static_cast<int16_t>(rows);
    s.worldColumns = static_cast<int16_t>(columns);
    s.playerCount = rows * columns;
    const NeighbourLists lists(s);
    const auto edge = [](int i, int n) { return i < 2 || i >= n - 2; };
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        // The two outermost rows and columns on each side are where a step of two can wrap. Inside
        // them only every 97th row is checked, which keeps the worlds of millions of players quick
        // to test.
        if (!edge(r, rows) && !edge(c, columns) && r % 97 != 0) continue;
        const int p = r * columns + c + 1;
        for (int k = 0; k < kSlotCount; ++k)
          ASSERT_EQ(lists(p, k), TorusNeighbour(rows, columns, p, k)) << rows << " x " << columns << ", player " << p;
      }
  }
}

TEST(NeighbourLists, AreKeptOnlyWhereRandomSlotsAreDrawnInto) {
  PopulationStore s = World(6, 7);
  // The copy is taken before any list is kept, so its rows still come from the size alone after
  // the lists of s are altered.
  const PopulationStore unkept = s;
  const NeighbourLists torus(unkept);
  const auto expectTorus = [&torus](const PopulationStore& w) {
    // Entry 0 belongs to no player, so 42 players need 43 rows.
    ASSERT_EQ(w.neighbourList.size(), 43u);
    for (int p = 0; p <= 42; ++p) EXPECT_EQ(w.neighbourList[p], torus.Row(p)) << p;
  };
  KeepNeighbourLists(s);
  expectTorus(s);
  s.neighbourList[3][2] = 9;
  EXPECT_EQ(NeighbourLists(s)(3, 2), 9) << "a list kept reads as kept";
  // Type 13 has random slots, so building keeps the lists, and it starts them afresh: the 9
  // written above must be gone. Type 12 has none, and building for it releases them.
  s.settings.neighbourhoodInForce = kNeighbourhoodTypes[13].code;
  BuildNeighbourLists(s);
  expectTorus(s);
  s.settings.neighbourhoodInForce = kNeighbourhoodTypes[12].code;
  BuildNeighbourLists(s);
  EXPECT_TRUE(s.neighbourList.empty());
  EXPECT_EQ(s.neighbourList.capacity(), 0u) << "nothing held";
}

// Every random slot is a permutation without fixed points, seen from its mirror.
void ExpectRandomPairing(const PopulationStore& s, const std::vector<int>& slots) {
  const int n = s.playerCount;
  for (int k : slots) {
    std::vector<int> seen(n + 1, 0);
    for (int i = 1; i <= n; ++i) {
      const int j = s.neighbourList[i][k];
      // The range is asserted before j is used as an index below. A failed ASSERT leaves only this
      // helper, so a caller that loops has to look for the failure itself.
      ASSERT_GE(j, 1);
      ASSERT_LE(j, n);
      EXPECT_NE(j, i) << "slot " << k;
      EXPECT_EQ(s.neighbourList[j][k + 12], i) << "slot " << k;
      ++seen[j];
    }
    // Together with the check against j == i, one appearance of each player makes the slot a
    // derangement.
    for (int j = 1; j <= n; ++j) EXPECT_EQ(seen[j], 1) << "slot " << k << " player " << j;
  }
}

TEST(DrawRandomNeighbours, PairsEveryRandomSlotAsADerangement) {
  for (int rows : {5, 6, 9}) {
    for (uint32_t seed = 1; seed <= 300; ++seed) {
      PopulationStore s = World(rows, 5);
      Seed(s.random, seed);
      DrawRandomNeighbours(s, kNeighbourhoodTypes[13].code);
      ExpectRandomPairing(s, Range(0, 11));
      // Stops at the first bad seed instead of repeating the failure for hundreds of others.
      if (HasFailure()) return;
    }
  }
}

TEST(DrawRandomNeighbours, PicksThePartnersOfTheStepByStepSearch) {
  for (auto [rows, columns] : std::vector<std::pair<int, int>>{{5, 5}, {9, 9}, {13, 5}, {50, 40}}) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      PopulationStore fast = World(rows, columns);
      Seed(fast.random, seed);
      // Copied after seeding, so both searches start from the same generator state and can be
      // compared store against store.
      PopulationStore stepwise = fast;
      DrawRandomNeighbours(fast, kNeighbourhoodTypes[13].code);
      // The slots are paired in rising order because they share one sequence of draws; another
      // order would give other partners.
      for (int k = 0; k < 12; ++k) StepByStepPairing(stepwise, k);
      ASSERT_EQ(fast, stepwise) << rows << " x " << columns << ", seed " << seed;
    }
  }
}

TEST(DrawRandomNeighbours, MakesOneDrawPerPlayerPerRandomSlotAndKeepsTheOthers) {
  for (int type : {1, 4, 9, 14}) {
    PopulationStore s = World(9, 9);
    const PopulationStore torus = s;
    const NeighbourLists geometric(torus);
    Seed(s.random, 77);
    const uint8_t code = kNeighbourhoodTypes[type].code;
    DrawRandomNeighbours(s, code);
    Random expected;
    Seed(expected, 77);
    // Type 1 redraws two slots, so 2 * 81 = 162 draws are expected; the mirrors are filled without
    // drawing. An extra or missing draw would shift everything random that follows in a run.
    for (size_t i = 0; i < RandomSlots(code).size() * 81; ++i) Uniform(expected);
    EXPECT_EQ(s.random, expected) << "type " << type;
    ExpectRandomPairing(s, RandomSlots(code));
    std::set<int> randomSlots;
    // A redrawn slot changes its mirror too, so both are left out of the comparison with the
    // torus.
    for (int k : RandomSlots(code)) randomSlots.insert({k, k + 12});
    for (int p = 1; p <= 81; ++p)
      for (int k = 0; k < 24; ++k)
        if (!randomSlots.count(k)) {
          EXPECT_EQ(s.neighbourList[p][k], geometric(p, k)) << type;
        }
  }
  PopulationStore s = World(9, 9);
  const PopulationStore before = s;
  DrawRandomNeighbours(s, kNeighbourhoodTypes[12].code);
  EXPECT_EQ(s, before) << "a type without random slots draws nothing";
}

TEST(DrawRandomNeighbours, TypeFourRedrawsOnlyTheOrthogonalNeighbours) {
  PopulationStore s = World(9, 9);
  const PopulationStore torus = s;
  const NeighbourLists geometric(torus);
  Seed(s.random, 3);
  DrawRandomNeighbours(s, kNeighbourhoodTypes[4].code);
  int moved = 0;
  for (int p = 1; p <= 81; ++p) {
    for (int k : {1, 3, 13, 15}) EXPECT_EQ(s.neighbourList[p][k], geometric(p, k));
    for (int k : {0, 2, 12, 14}) moved += s.neighbourList[p][k] != geometric(p, k);
  }
  // There are 81 * 4 = 324 redrawn entries, and some may by chance equal the geometric neighbour,
  // so the bound is well below the total.
  EXPECT_GT(moved, 200);
}

TEST(SelectType, SetsCodeCountAndReserve) {
  struct Case {
    int type;
    bool same;
    int code, count, reserve;
  };
  const std::vector<Case> cases = {
      {12, false, 2, 24, 1}, {13, false, 18, 24, 24}, {1, true, 25 + 32, 4, 4}, {5, true, 7 + 32, 8, 1}, {9, false, 30, 16, 16}};
  for (const Case& c : cases) {
    PopulationStore s;
    // The bit is set beforehand because choosing a type must carry it over: type 1 gives 25 + 32.
    s.settings.neighbourhoodSelected = c.same ? 2 + kSameNeighboursBit : 2;
    // No case expects 3, so a reserve left untouched would show. Types with random slots get their
    // neighbour count as reserve, the others 1.
    s.settings.repeatReserve = 3;
    SelectType(s, c.type);
    EXPECT_EQ(s.settings.neighbourhoodSelected, c.code) << c.type;
    EXPECT_EQ(s.settings.neighbourCount, c.count) << c.type;
    EXPECT_EQ(s.settings.repeatReserve, c.reserve) << c.type;
    EXPECT_EQ(s.settings.neighbourhoodInForce, 2) << "a choice takes effect at the next start";
  }
}

TEST(SetReserve, StaysWithinOneAndTheNeighbourCount) {
  PopulationStore s;
  // The type comes first because its neighbour count is the upper limit: 24 is then cut to 8, and
  // 0 is raised to 1.
  SelectType(s, 3);  // 8 random neighbours
  for (auto [value, kept] : std::vector<std::pair<int, int>>{{5, 5}, {8, 8}, {24, 8}, {0, 1}, {1, 1}}) {
    SetReserve(s, value);
    EXPECT_EQ(s.settings.repeatReserve, kept) << value;
  }
}

TEST(NeighbourhoodStatistics, DialogTexts) {
  PopulationStore s = World(9, 9);
  s.settings.iterations = 4;
  s.settings.neighbourCount = 24;
  s.settings.repeatReserve = 1;
  auto texts = NeighbourhoodStatistics(s);
  // A player cannot meet itself, so 81 players leave 80 possible opponents.
  EXPECT_EQ(texts[0], "Porcentaje de la población contra la que juega: 24 / 80 = 30 % ");
  // With a reserve of 1 the figure is 40.5 / 80, where 40.5 is half of the 81 players; with a
  // reserve of 2 below, the divisor is 80 * 80.
  EXPECT_EQ(texts[1], "Probabilidad de que se cuelgue si juegan al azar: 0.50625");
  EXPECT_EQ(texts[2], "Longitud del array Repes (reserva * Iter) = 4");

  s.settings.neighbourCount = 16;
  s.settings.repeatReserve = 2;
  s.settings.iterations = 8;
  texts = NeighbourhoodStatistics(s);
  EXPECT_EQ(texts[0], "Porcentaje de la población contra la que juega: 16 / 80 = 20 % ");
  EXPECT_EQ(texts[1], "Probabilidad de que se cuelgue si juegan al azar: 0.006328125");  // 40.5 / 6400
  EXPECT_EQ(texts[2], "Longitud del array Repes (reserva * Iter) = 16");

  s.settings.repeatReserve = 16;
  EXPECT_EQ(NeighbourhoodStatistics(s)[1], "Probabilidad de que se cuelgue si juegan al azar: 0") << "K = R";

  PopulationStore big = World(50, 40);
  big.settings.neighbourCount = 24;
  big.settings.repeatReserve = 23;
  EXPECT_EQ(NeighbourhoodStatistics(big)[0], "Porcentaje de la población contra la que juega: 24 / 1999 = 1.2 % ");
  EXPECT_EQ(NeighbourhoodStatistics(big)[1], "Probabilidad de que se cuelgue si juegan al azar: 0");
}

}  // namespace
}  // namespace zorlan
