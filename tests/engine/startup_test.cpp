/*
 * Checks that applying the defaults resets a store that was in use, and that building an
 * entrepreneur lattice places the entrepreneurs and links their neighbours. The lattice tests put
 * a shape into s.lattice, build, and read the flags and neighbour rows back from the same member.
 * Building returns the world size the shape needs but resizes no running world; that takes a later
 * CreateWorld. Players are numbered from 1.
 */
#include "engine/startup.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "games/game_analysis.h"
#include "strategies/strategy_library.h"

namespace zorlan {
namespace {

// The index is the player number. Element 0 belongs to no player but is read too, so a flag set
// there by mistake shows up as a 0 in the set.
std::set<int> Entrepreneurs(const std::vector<uint8_t>& flags) {
  std::set<int> out;
  for (int p = 0; p < static_cast<int>(flags.size()); ++p)
    if (flags[p] != 0) out.insert(p);
  return out;
}

TEST(StartUp, DefaultsReplaceWhateverWasThere) {
  PopulationStore s;
  // The seed must outlive the reset, unlike the other values set here; the last check expects 99
  // again.
  s.random.fixedSeed = 99u;
  AllocatePopulation(s, 25);
  s.playerCount = 25;
  BuildEntrepreneurLattice(s);
  s.run.generationCounter = 17;
  s.settings.neighbourhoodSelected = 9;
  s.parameters.minReproduce = 3;
  s.library.portionWord[10] = 1500;

  ApplyDefaults(s);

  PayoffMatrix trust;
  SetEntries(trust, 1, 3, 1, 1, 4, 0, 3, 1);
  EXPECT_EQ(s.matrix, trust);
  EXPECT_EQ(s.analysis, DeriveGameAnalysis(trust));
  EXPECT_EQ(s.parameters.mutationFrequency, 0.005f);
  EXPECT_EQ(s.settings.neighbourhoodInForce, 2);
  EXPECT_EQ(s.settings.neighbourhoodSelected, 2);
  EXPECT_EQ(s.parameters.minSurviveGeneration, 0.0f);
  EXPECT_EQ(s.parameters.minReproduce, 0.0f);
  EXPECT_EQ(s.parameters.minSurviveToday, 0.0f);
  EXPECT_EQ(s.parameters.coopCheckPeriod, 10);
  EXPECT_EQ(s.gameIndex, 1);
  EXPECT_EQ(s.settings.optionsWord, 48770.4f);
  EXPECT_EQ(s.settings.neighbourCount, 24);
  EXPECT_EQ(s.settings.repeatReserve, 1);
  EXPECT_EQ(s.settings.recordMode, 0);
  EXPECT_EQ(s.worldColumns, 25);
  EXPECT_EQ(s.worldRows, 40);
  EXPECT_EQ(s.nextWorldColumns, 25);
  EXPECT_EQ(s.nextWorldRows, 40);
  EXPECT_EQ(static_cast<const LatticeShape&>(s.lattice), (LatticeShape{3, 3, 2, 2}));
  EXPECT_TRUE(s.lattice.flags.empty());

  StrategyLibrary builtIn;
  InitBuiltInLibrary(builtIn);
  EXPECT_EQ(s.library.entries, builtIn.entries);
  for (int entry = 0; entry < kLibrarySize; ++entry) {
    const bool shared = entry == 1 || entry == 2 || entry == 3 || entry == 4 || entry == 6;
    EXPECT_EQ(s.library.portionWord[entry], shared ? 1224 : 0) << entry;
  }

  EXPECT_EQ(s.run.generationCounter, 0);
  EXPECT_EQ(s.playerCount, 0);
  EXPECT_TRUE(s.genome[Current].empty());
  EXPECT_TRUE(s.neighbourList.empty());
  EXPECT_EQ(LatticePlayerCount(s), -1);
  EXPECT_TRUE(s.entrepreneurNeighbours.empty());
  EXPECT_TRUE(s.lattice.flags.empty());
  EXPECT_EQ(s.random.fixedSeed, 99u);
}

// Each entrepreneur takes a block of gap + 1 = 3 cells each way, so 3 x 3 of them need 9 x 9
// cells. The first stands at row 1, column 1 counted from 0, which is player 1 * 9 + 1 + 1 = 11;
// the next is 3 on, at 14, and the next row of them 27 on, at 38.
TEST(EntrepreneurLattice, DefaultLatticeAndEntrepreneurElevensNeighbours) {
  PopulationStore s;
  const WorldSize size = BuildEntrepreneurLattice(s);
  EXPECT_EQ(size.rows, 9);
  EXPECT_EQ(size.columns, 9);
  EXPECT_TRUE(s.lattice.fromLattice);
  EXPECT_EQ(s.lattice.flags.size(), 82u);
  EXPECT_EQ(Entrepreneurs(s.lattice.flags), (std::set<int>{11, 14, 17, 38, 41, 44, 65, 68, 71}));

  // Slots k and k + 12 face each other, and slot 24 holds the player itself. Player 11 stands in
  // the first row and column of entrepreneurs, so its north wraps to 65 and its west to 17.
  SlotRow expected{};
  expected[0] = 65;   // north
  expected[1] = 68;   // north-east
  expected[2] = 14;   // east
  expected[3] = 41;   // south-east
  expected[12] = 38;  // south
  expected[13] = 44;  // south-west
  expected[14] = 17;  // west
  expected[15] = 71;  // north-west
  expected[24] = 11;
  EXPECT_EQ(s.lattice.neighbours[11], expected);
  EXPECT_EQ(s.lattice.neighbours[12], SlotRow{});  // clients have no lattice neighbours
}

TEST(EntrepreneurLattice, EveryShapeWrapsRoundAndPairsOppositeSlots) {
  // The world's rows come before its columns, the reverse of the shape. For {4, 3, 1, 1} that is 3
  // * 2 = 6 rows and 4 * 2 = 8 columns.
  struct Case { int columns, rows, gapX, gapY, worldRows, worldColumns; };
  const Case cases[] = {
      {3, 3, 2, 2, 9, 9}, {4, 3, 1, 1, 6, 8}, {19, 24, 1, 1, 48, 38},
      {8, 10, 4, 4, 50, 40}, {3, 5, 1, 4, 25, 6},
  };
  for (const Case& c : cases) {
    PopulationStore s;
    static_cast<LatticeShape&>(s.lattice) = {static_cast<int16_t>(c.columns), static_cast<int16_t>(c.rows),
                                             static_cast<int16_t>(c.gapX), static_cast<int16_t>(c.gapY)};
    const WorldSize size = BuildEntrepreneurLattice(s);
    ASSERT_EQ(size.rows, c.worldRows);
    ASSERT_EQ(size.columns, c.worldColumns);
    const std::set<int> entrepreneurs = Entrepreneurs(s.lattice.flags);
    EXPECT_EQ(static_cast<int>(entrepreneurs.size()), c.columns * c.rows);
    for (int p : entrepreneurs) {
      const int r = (p - 1) / size.columns, col = (p - 1) % size.columns;
      EXPECT_EQ((r + 2) % (c.gapY + 1), 0) << p;  // rows gapY-1, gapY-1 + (gapY+1), ...
      EXPECT_EQ((col + 2) % (c.gapX + 1), 0) << p;
      const SlotRow& n = s.lattice.neighbours[p];
      EXPECT_EQ(n[24], p);
      for (int k = 0; k < 4; ++k) {
        // This must abort on failure, because n[k] is the index used on the next line.
        ASSERT_TRUE(entrepreneurs.count(n[k]) && entrepreneurs.count(n[k + 12])) << p << " slot " << k;
        EXPECT_EQ(s.lattice.neighbours[n[k]][k + 12], p) << p << " slot " << k;
      }
      for (int k : {4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18, 19, 20, 21, 22, 23}) EXPECT_EQ(n[k], 0);
    }
  }
}

TEST(EntrepreneurLattice, RebuildDiscardsTheEarlierLatticeAndLeavesTheWorldAlone) {
  PopulationStore s;
  BuildEntrepreneurLattice(s);
  s.nextWorldRows = s.nextWorldColumns = 9;
  ASSERT_TRUE(CreateWorld(s, kNoObservers));
  const PopulationStore world = s;
  s.lattice.gapX = s.lattice.gapY = 1;
  const WorldSize size = BuildEntrepreneurLattice(s);
  EXPECT_EQ(size.rows, 6);  // twice EntrepreneurRows
  EXPECT_EQ(size.columns, 6);
  EXPECT_EQ(s.lattice.flags.size(), 37u);
  EXPECT_EQ(Entrepreneurs(s.lattice.flags), (std::set<int>{1, 3, 5, 13, 15, 17, 25, 27, 29}));
  // The running world keeps its size, flags and lattice neighbours until the next "Start".
  EXPECT_EQ(s.entrepreneurFlag, world.entrepreneurFlag);
  EXPECT_EQ(s.entrepreneurNeighbours, world.entrepreneurNeighbours);
  EXPECT_EQ(s.worldRows, 9);
  EXPECT_EQ(s.worldLattice, world.worldLattice);
}

// 1500 columns drop to 1024, 1 row rises to 3, gapX 0 rises to 1 and gapY 9 drops to 4. The size
// follows the held values: 3 * 5 = 15 rows and 1024 * 2 = 2048 columns.
TEST(EntrepreneurLattice, ValuesOutsideTheLargeWorldsRangesAreHeldToThem) {
  PopulationStore s;
  static_cast<LatticeShape&>(s.lattice) = {1500, 1, 0, 9};
  const WorldSize size = BuildEntrepreneurLattice(s);
  EXPECT_EQ(static_cast<const LatticeShape&>(s.lattice), (LatticeShape{1024, 3, 1, 4}));
  EXPECT_EQ(size.rows, 15);
  EXPECT_EQ(size.columns, 2048);
  EXPECT_EQ(Entrepreneurs(s.lattice.flags).size(), 3u * 1024u);
}

}  // namespace
}  // namespace zorlan
