/*
 * Checks the strategy census: players whose genomes lie at distance zero form one group, which is
 * counted, scored, matched to a library entry and written as a line of comma-separated text. The
 * fixture fills the Previous slot by hand, so the expected groups can be worked out from the
 * player numbers. A world after a real run then has its grouping compared with GenomeDistance pair
 * by pair, and the last tests cover the strategy id and the library match on single genomes.
 */
#include "engine/strategy_census.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/startup.h"
#include "engine/transition_rules.h"
#include "files/census_table.h"
#include "strategies/strategy_library.h"
#include "tests/engine/test_world.h"

namespace zorlan {
namespace {

constexpr int kUD = 2, kUC = 3, kTitForTat = 4, kCrossBox = 5;

// A 5 x 5 world whose Previous genomes are library strategies: players 1-10 "UD", 11-17 "UC"
// (17 in other colours and another neighbour mask), 18-20 "Toma y Daca", 21 "Cuadro X",
// 22-23 a strategy of no entry, 24-25 empty cells; players 7, 9 and 13 are entrepreneurs.
class Census : public ::testing::Test {
 protected:
  // ApplyDefaults leaves a store without players, so the size and the arrays must come after it
  // and before the first genome is written. Players 22 to 25 start as "UD" and are altered further
  // down.
  void SetUp() override {
    ApplyDefaults(s);
    s.worldRows = s.worldColumns = 5;
    s.playerCount = 25;
    AllocatePopulation(s, 25);
    AllocateLattice(s, 25);
    AllocateIdleMemory(s);
    for (int p = 1; p <= 25; ++p) {
      const int entry = p <= 10 ? kUD : p <= 17 ? kUC : p <= 20 ? kTitForTat : p == 21 ? kCrossBox : kUD;
      RecordToGenome(s, entry, p, Previous);
      // Quarters are exact in binary, and a group's sum is a quarter of the sum of its player
      // numbers: players 1 to 10 give 0.25 * 55 = 13.75.
      s.memory.Score(p, 1) = 0.25f * static_cast<float>(p);
    }
    s.genome[Previous][17].functionColour = {9, 8, 7};
    s.genome[Previous][17].neighbourMask = 3;
    for (int p : {22, 23}) s.genome[Previous][p].ego[1].y3 = 40;
    for (int p : {24, 25}) MakeEmptyIn(p);
    // The flags go into the Current slot though the genomes are in Previous; the census of
    // Previous is expected to count them, two in "UD" and one in "UC".
    for (int p : {7, 9, 13}) s.entrepreneurFlag[Current][p] = 1;
  }
  void MakeEmptyIn(int p) {
    s.genome[Previous][p] = s.genome[Current][p];
    s.genome[Previous][p].searchByte = kEmptyCellByte;
  }
  PopulationStore s;
};

TEST_F(Census, GroupsByDistanceZeroWithCountsScoresAndLibraryNames) {
  const StrategyCensus census = TakeCensus(s, Previous);
  struct Expected {
    int representative, entry, clients, entrepreneurs;
    float scoreSum;
  };
  // Groups come in the order of their first player, who is the representative. Entry 0 stands for
  // no library match.
  const std::vector<Expected> expected = {
      {1, kUD, 8, 2, 0.25f * 55},      {11, kUC, 6, 1, 0.25f * 98}, {18, kTitForTat, 3, 0, 0.25f * 57},
      {21, kCrossBox, 1, 0, 0.25f * 21}, {22, 0, 2, 0, 0.25f * 45},
  };
  ASSERT_EQ(census.groups.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const StrategyGroup& g = census.groups[i];
    EXPECT_EQ(g.representative, expected[i].representative);
    EXPECT_EQ(g.libraryEntry, expected[i].entry);
    EXPECT_EQ(g.clients, expected[i].clients);
    EXPECT_EQ(g.entrepreneurs, expected[i].entrepreneurs);
    EXPECT_FLOAT_EQ(g.scoreSum, expected[i].scoreSum);
    EXPECT_EQ(g.id, StrategyId(s.genome[Previous][g.representative]));
  }
  EXPECT_EQ(census.groupOf[17], 1) << "colours and masks are not compared";
  EXPECT_EQ(census.groupOf[24], -1);
  EXPECT_EQ(census.groupOf[0], -1);
  EXPECT_EQ(census.groupOf[23], 4);
  // The Current slot holds other genomes: all zero, one strategy of no entry.
  const StrategyCensus current = TakeCensus(s, Current);
  ASSERT_EQ(current.groups.size(), 1u);
  EXPECT_EQ(Holders(current.groups[0]), 25);
}

TEST_F(Census, RowsNameTheEntryQuoteItAndGiveTheRepresentativesColours) {
  // The comma and the quotes in the name force the field to be quoted and its quotes doubled.
  s.library.entries[kTitForTat].name = "Toma, \"y\" Daca";
  std::vector<CensusRow> kept;
  std::vector<std::string> names{"an entry named before"};
  AppendCensusRows(s, TakeCensus(s, Previous), Previous, kept, names);
  const size_t named = names.size();
  const std::string rows = CensusLines(kept, 7, names);
  // A census taken again names the same entries: their names are kept once.
  AppendCensusRows(s, TakeCensus(s, Previous), Previous, kept, names);
  EXPECT_EQ(names.size(), named);
  EXPECT_EQ(CensusLines(std::span(kept).subspan(kept.size() / 2), 7, names), rows);
  const std::string ud = StrategyIdText(StrategyId(s.genome[Previous][1]));
  const std::string other = StrategyIdText(StrategyId(s.genome[Previous][22]));
  // The mean is over clients and entrepreneurs together: 13.75 / 10 = 1.375.
  EXPECT_EQ(rows.substr(0, rows.find('\n') + 1), "7," + ud + ",UD,8,2,1.375,#fa0101,#010101\n");
  EXPECT_NE(rows.find(",\"Toma, \"\"y\"\" Daca\",3,0,4.75,#0101fa,#fa0101\n"), std::string::npos) << rows;
  EXPECT_NE(rows.find("\n7," + other + ",,2,0,5.625,#fa0101,#010101\n"), std::string::npos) << rows;
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 5);
  EXPECT_EQ(std::string(kCensusHeader),
            "generation,strategy,library_name,clients,entrepreneurs,mean_score,back_colour,bug_colour\n");
}

// A run whose mutations leave many strategies one small step apart.
TEST(CensusOfARun, SameGroupExactlyWhenTheDistanceIsZero) {
  PopulationStore s = CreatedWorld(11);
  s.settings.options.mutationsOn = true;
  s.parameters.mutationFrequency = 0.5f;
  RunGenerations(s, 8, kNoObservers);
  for (int slot : {Previous, Current}) {
    const StrategyCensus census = TakeCensus(s, slot);
    int holders = 0;
    for (const StrategyGroup& g : census.groups) holders += Holders(g);
    int empty = 0;
    for (int p = 1; p <= s.playerCount; ++p) {
      empty += census.groupOf[p] < 0;
      for (int q = p + 1; q <= s.playerCount; ++q) {
        if (census.groupOf[p] < 0 || census.groupOf[q] < 0) continue;
        EXPECT_EQ(census.groupOf[p] == census.groupOf[q], GenomeDistance(s, p, q, slot) == 0.0f) << p << " " << q;
      }
    }
    EXPECT_EQ(holders + empty, s.playerCount);
    // These two bounds keep the comparison above meaningful: there are several groups, yet fewer
    // than occupied cells, so at least one group has two holders.
    EXPECT_GT(census.groups.size(), 3u);
    EXPECT_LT(census.groups.size(), static_cast<size_t>(s.playerCount) - empty);
  }
}

TEST(StrategyId, ChangesExactlyWhenTheDistanceIsNotZero) {
  Genome a;
  // Each packed value starts away from its limits, so that a step of 1 or 128 changes one field
  // alone: 60 * 128 + 70 plus 1 still has 60 in its upper part.
  a.searchByte = 8 + 2;
  a.ego[0] = a.ego[1] = ResponsePoints{50, 25, 25, 75, 75, 100};
  a.senValC = 60 * 128 + 70;
  a.senValA = 30 * 128 + 20;
  a.senValP = 10 * 128 + 10;
  a.uncerCopy = 40 * 128 + 30;
  struct Case {
    const char* name;
    void (*change)(Genome&);
  };
  const Case cases[] = {
      {"search type", [](Genome& g) { g.searchByte += 8; }},
      {"depth", [](Genome& g) { g.searchByte += 1; }},
      {"anchor bit", [](Genome& g) { g.searchByte += 32; }},
      {"SenIC", [](Genome& g) { g.senValC += 1; }},
      {"SenIA", [](Genome& g) { g.senValA -= 1; }},
      {"SenIP", [](Genome& g) { g.senValP += 1; }},
      {"ValIC", [](Genome& g) { g.senValC += 128; }},
      {"ValIA", [](Genome& g) { g.senValA += 128; }},
      {"ValIP", [](Genome& g) { g.senValP -= 128; }},
      {"ego 0 x1", [](Genome& g) { g.ego[0].x1 += 1; }},
      {"ego 1 y2", [](Genome& g) { g.ego[1].y2 -= 1; }},
      {"UncerCi", [](Genome& g) { g.uncerCopy += 1; }},
      {"UncerEi", [](Genome& g) { g.uncerCopy -= 128; }},
      {"CopyLook", [](Genome& g) { g.uncerCopy += kCopyLookBit; }},
      {"irregular bits", [](Genome& g) { g.irregularBits = 2; }},
      {"neighbour mask", [](Genome& g) { g.neighbourMask ^= 1 << 7; }},
      {"colours", [](Genome& g) { g.functionColour[1] = 3; g.bugColour[2] = 4; }},
  };
  for (const Case& c : cases) {
    Genome b = a;
    c.change(b);
    // Whether the id must change is asked of GenomeDistance, so a change that it ignores must
    // leave the id alone.
    EXPECT_EQ(StrategyId(a) == StrategyId(b), GenomeDistance(a, b) == 0.0f) << c.name;
  }
  // The final f is a digit and ull the suffix; leading zeros are kept, giving 16 digits after the
  // s.
  EXPECT_EQ(StrategyIdText(0x00ab00000000000full), "s00ab00000000000f");
}

TEST(MatchingLibraryEntry, FirstNamedEntryAtDistanceZeroAndNotTheWorkingStrategy) {
  PopulationStore s;
  ApplyDefaults(s);
  Genome g;
  RecordToGenome(s.library.entries[kUC], g);
  g.bugColour = {7, 7, 7};
  EXPECT_EQ(MatchingLibraryEntry(s.library, g), kUC);
  // Entry 0 now holds the very same strategy, yet the next check expects 0 in the sense of no
  // match, because clearing the name of entry 3 ends the search there.
  CopyEntry(s.library, kUC, 0);
  s.library.entries[kUC].name.clear();  // the list now ends before "UC"
  EXPECT_EQ(MatchingLibraryEntry(s.library, g), 0);
  s.library.entries[kUC].name = "UC";
  CopyEntry(s.library, kUC, 1);
  // Entries 1 and 3 both match now, and the lower one wins.
  EXPECT_EQ(MatchingLibraryEntry(s.library, g), 1);
}

}  // namespace
}  // namespace zorlan
