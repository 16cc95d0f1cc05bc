/*
 * Checks how a world is filled with strategies, either drawn from the library by portions (mode 2)
 * or generated at random (mode 1), and how the portion words behind the first way are computed.
 * The fill tests copy the store or its generator beforehand and replay the same draws, so they
 * verify the result and the exact number and order of random draws together. Anchored players must
 * keep both genome slots and consume no draw. The last tests cover shares, totals and the equal
 * distribution over active rows.
 */
#include "strategies/fills.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/number_text.h"
#include "strategies/strategy_library.h"

namespace zorlan {
namespace {

void Advance(Random& random, int draws) {
  for (int i = 0; i < draws; ++i) Uniform(random);
}

// A 5 x 4 world of players that all carry a distinct, non-anchored genome.
PopulationStore SmallWorld() {
  PopulationStore s;
  s.worldRows = 5;
  s.worldColumns = 4;
  s.playerCount = 20;
  AllocatePopulation(s, s.playerCount);
  for (int p = 1; p <= s.playerCount; ++p) {
    // Both slots are written, with slot-dependent values in two fields, so copying one slot over
    // the other would be noticed.
    for (int slot : {Previous, Current}) {
      Genome& g = s.genome[slot][p];
      // Gives 1, 9 or 17, that is types 0, 8 and 16 at depth 1. All stay below 32, the bit that
      // marks an anchored player.
      g.searchByte = static_cast<uint8_t>(1 + p % 3 * 8);
      g.ego[0] = g.ego[1] = ResponsePoints{static_cast<uint8_t>(p), 10, 20, 30, 40, 50};
      g.uncerCopy = static_cast<int16_t>(p + slot);
      g.irregularBits = static_cast<uint8_t>(p % 4);
      g.neighbourMask = p * 1000 + slot;
      g.functionColour = {static_cast<uint8_t>(p), 2, 3};
    }
  }
  Seed(s.random, 2024);
  return s;
}

// The red value doubles as the name and tells the entries apart; the other fields are the same for
// each strategy except the search byte.
StrategyRecord Strategy(uint8_t searchByte, int16_t red) {
  StrategyRecord r;
  r.name = std::to_string(red);
  r.searchByte = searchByte;
  r.ego[0] = r.ego[1] = ResponsePoints{5, 25, 35, 75, 85, 95};
  r.senIC = 100;
  r.valIC = 100;
  r.neighbourMask = 0xFFFFFF;
  r.colour = {red, 20, 30, 40, 50, 60};
  return r;
}

// Logs the calls in order and copies the values it needs out of the genome, so the log does not
// depend on what happens to that genome later.
class RecordingPainter : public FillPainter {
 public:
  void Suspend() override { events.push_back("suspend"); }
  void PaintCell(int row, int column, const Genome& genome) override {
    events.push_back("paint");
    cells.emplace_back(row, column, genome.functionColour[0], genome.bugColour[0]);
  }
  void Resume() override { events.push_back("resume"); }
  std::vector<std::string> events;
  std::vector<std::tuple<int, int, int, int>> cells;  // row, column, back red, bug red
};

// Expects the Previous slot of a refilled player to be reset only in part. The response points
// become the identity except for y0, which keeps its old value: player 7 ends with {7, 25, 25, 75,
// 75, 100}. The assumptions, irregular bits and neighbour mask are also kept, so before must be
// taken ahead of the fill.
void ExpectBaselinePrevious(const Genome& previous, const Genome& before) {
  EXPECT_EQ(previous.searchByte, kEmptyCellByte);
  for (int ego = 0; ego < 2; ++ego) {
    const ResponsePoints expected{before.ego[ego].y0, 25, 25, 75, 75, 100};
    EXPECT_EQ(previous.ego[ego], expected);
  }
  EXPECT_EQ(previous.senValC, 1);
  EXPECT_EQ(previous.senValA, 0);
  EXPECT_EQ(previous.senValP, 0);
  EXPECT_EQ(previous.uncerCopy, before.uncerCopy);
  EXPECT_EQ(previous.irregularBits, before.irregularBits);
  EXPECT_EQ(previous.neighbourMask, before.neighbourMask);
  EXPECT_EQ(previous.functionColour, (std::array<uint8_t, 3>{255, 255, 255}));
  EXPECT_EQ(previous.bugColour, (std::array<uint8_t, 3>{255, 255, 255}));
}

// A portion word holds the share in tenths of a percent plus the active bit. An entry counts only
// with both a set bit and a positive share, so four words leave two weights here.
TEST(PortionWeights, CumulateActiveEntriesOfPositiveShareOnly) {
  StrategyLibrary library;
  library.portionWord[1] = kActiveBit + 250;
  library.portionWord[2] = 500;               // inactive, positive share
  library.portionWord[3] = kActiveBit;        // active, no share
  library.portionWord[5] = kActiveBit + 750;
  const PortionWeights w = BuildPortionWeights(library);
  ASSERT_EQ(w.count, 2);
  EXPECT_EQ(w.cumulative[0], 250.0f);
  EXPECT_EQ(w.cumulative[1], 1000.0f);
  EXPECT_EQ(w.entry[0], 1);
  EXPECT_EQ(w.entry[1], 5);

  struct Case { float u; int entry; };
  // The upper bound of a band is exclusive: 0.25 lands on 250 and already picks entry 5. The last
  // value is the largest float below 1 and must still find an entry.
  for (const Case c : {Case{0.0f, 1}, Case{0.2f, 1}, Case{0.2499f, 1}, Case{0.25f, 5}, Case{0.99999994f, 5}}) {
    SCOPED_TRACE(c.u);
    EXPECT_EQ(PickEntry(w, c.u), c.entry);
  }
}

TEST(FillByPortions, DrawsOneEntryPerFreePlayerInBoardOrderAndPaintsIt) {
  PopulationStore s = SmallWorld();
  s.library.entries[1] = Strategy(1, 11);
  s.library.entries[2] = Strategy(9, 22);  // inactive: must never be drawn
  s.library.entries[4] = Strategy(17, 44);
  s.library.entries[5] = Strategy(33, 55);  // anchored strategy
  // The active shares cumulate to 300, 800 and 1000, so a draw below 0.3 picks entry 1, one below
  // 0.8 picks entry 4, and the rest pick entry 5.
  s.library.portionWord[1] = kActiveBit + 300;
  s.library.portionWord[2] = 400;
  s.library.portionWord[4] = kActiveBit + 500;
  s.library.portionWord[5] = kActiveBit + 200;
  s.genome[Current][6].searchByte = 33;  // anchored players keep both slots
  s.genome[Current][15].searchByte = 32;
  const PopulationStore before = s;

  RecordingPainter painter;
  // A copy of the generator taken before the fill; drawing from it below repeats the draws the
  // fill made.
  Random predicted = s.random;
  FillWorld(s, 2, &painter);

  const PortionWeights w = BuildPortionWeights(s.library);
  std::vector<std::tuple<int, int, int, int>> expectedCells;
  for (int r = 0; r < s.worldRows; ++r) {
    for (int c = 0; c < s.worldColumns; ++c) {
      // Player numbers start at 1 and run row by row: row 1, column 1 is 1 * 4 + 1 + 1 = 6.
      const int p = r * s.worldColumns + c + 1;
      SCOPED_TRACE(p);
      if (p == 6 || p == 15) {
        EXPECT_EQ(s.genome[Current][p], before.genome[Current][p]);
        EXPECT_EQ(s.genome[Previous][p], before.genome[Previous][p]);
        continue;
      }
      // Must come after the skip above, since an anchored player takes no draw; drawing earlier
      // would shift the picks of the players that follow.
      const int entry = PickEntry(w, Uniform(predicted));
      ASSERT_NE(entry, 2);
      // Starts from a fresh genome, so a value left over from the player's old strategy makes the
      // comparison fail.
      Genome expected;
      RecordToGenome(s.library.entries[entry], expected);
      EXPECT_EQ(s.genome[Current][p], expected);
      ExpectBaselinePrevious(s.genome[Previous][p], before.genome[Previous][p]);
      expectedCells.emplace_back(r, c, expected.functionColour[0], expected.bugColour[0]);
    }
  }
  EXPECT_EQ(s.random, predicted);  // one draw per free player, none for the anchored ones
  EXPECT_EQ(painter.cells, expectedCells);
  ASSERT_GE(painter.events.size(), 2u);
  EXPECT_EQ(painter.events.front(), "suspend");
  EXPECT_EQ(painter.events.back(), "resume");
}

// Entry 5 carries search byte 33, so receiving it anchors the player. The second portion fill
// could draw only entry 1, which means any overwritten player would differ from the snapshot.
TEST(FillByPortions, ReceivedAnchorSurvivesLaterFillsOfBothKinds) {
  PopulationStore s = SmallWorld();
  s.library.entries[5] = Strategy(33, 55);
  s.library.portionWord[5] = kActiveBit + 1000;
  FillWorld(s, 2);
  const PopulationStore anchored = s;
  s.library.entries[1] = Strategy(1, 11);
  s.library.portionWord[1] = kActiveBit + 1000;
  s.library.portionWord[5] = 0;
  FillWorld(s, 2);
  FillWorld(s, 1);
  for (int p = 1; p <= s.playerCount; ++p) {
    EXPECT_EQ(s.genome[Current][p], anchored.genome[Current][p]);
    EXPECT_EQ(s.genome[Previous][p], anchored.genome[Previous][p]);
  }
}

TEST(FillWorld, WithoutWeightsOrWithUnknownModeChangesNothing) {
  PopulationStore s = SmallWorld();
  s.library.entries[1] = Strategy(1, 11);
  s.library.portionWord[1] = 600;             // inactive
  s.library.portionWord[2] = kActiveBit;      // active without share
  const PopulationStore before = s;
  // Mode 2 stops for lack of weights, 0 and 3 because they name no fill. The painter must not even
  // be suspended.
  for (int mode : {2, 0, 3}) {
    SCOPED_TRACE(mode);
    RecordingPainter painter;
    FillWorld(s, mode, &painter);
    EXPECT_EQ(s, before);  // genomes and generator alike
    EXPECT_TRUE(painter.events.empty());
  }
}

TEST(FillRandomly, GivesFreePlayersThirtyDrawsAndTheBaselineInIndexOrder) {
  PopulationStore s = SmallWorld();
  s.genome[Current][1].searchByte = 40;
  s.genome[Current][20].searchByte = 33;
  const PopulationStore before = s;
  // A second store with the same generator state. Calling RandomGenome on it for the free players
  // alone must reproduce the fill, which shows that the anchored ones are passed over without
  // drawing.
  PopulationStore replay = s;

  FillWorld(s, 1);

  for (int p = 1; p <= s.playerCount; ++p) {
    SCOPED_TRACE(p);
    if (p == 1 || p == 20) {
      EXPECT_EQ(s.genome[Current][p], before.genome[Current][p]);
      EXPECT_EQ(s.genome[Previous][p], before.genome[Previous][p]);
      continue;
    }
    RandomGenome(replay, p);
    EXPECT_EQ(s.genome[Current][p], replay.genome[Current][p]);
    ExpectBaselinePrevious(s.genome[Previous][p], before.genome[Previous][p]);
  }
  EXPECT_EQ(s.random, replay.random);
  Random counted = before.random;
  // 20 players less the 2 anchored ones leave 18, at thirty draws each 540.
  Advance(counted, 30 * 18);
  EXPECT_EQ(s.random, counted);
}

// The thirty draws in the order the genome is written.
TEST(RandomGenome, TakesItsDrawsInTheWrittenOrder) {
  PopulationStore s = SmallWorld();
  // The draws split into 2 for the search byte, 4 for the x values, 8 for the y values, 5 for the
  // sensitivities and valuations, 3 for the assumptions with the copy bit, 1 for the irregular
  // bits, 1 for the mask and 6 for the colours, together 30.
  Random r = s.random;
  RandomGenome(s, 7);
  const Genome& g = s.genome[Current][7];

  // Maps u in [0, 1) to a whole number from 0 to n - 1.
  auto draw = [&r](int n) { return IntFloor(Uniform(r) * static_cast<float>(n)); };
  // Depth is drawn in a statement of its own because C++ does not fix the order in which the
  // operands of + are evaluated.
  const int depth = draw(7) + 1;
  EXPECT_EQ(g.searchByte, draw(3) * 8 + depth);
  for (int ego = 0; ego < 2; ++ego) {
    const int first = draw(99) + 1;
    const float u = Uniform(r);
    // The first draw becomes x1 if it lies in the lower half and x2 otherwise, and the second
    // fills the space beside it. With u = 0.5, a first value of 20 gives x2 = 39 + 21 = 60, and 80
    // gives x1 = 39 + 1 = 40. This keeps x1 < x2.
    if (first < 50) {
      EXPECT_EQ(g.ego[ego].x1, first);
      EXPECT_EQ(g.ego[ego].x2, IntFloor(u * (98 - first) + first + 1));
    } else {
      EXPECT_EQ(g.ego[ego].x2, first);
      EXPECT_EQ(g.ego[ego].x1, IntFloor(u * (first - 2) + 1));
    }
  }
  // The heights run from y3 down to y0, with both Egos served before the next height.
  for (uint8_t ResponsePoints::*y : {&ResponsePoints::y3, &ResponsePoints::y2, &ResponsePoints::y1, &ResponsePoints::y0})
    for (int ego = 0; ego < 2; ++ego) EXPECT_EQ(g.ego[ego].*y, draw(101));
  const int senC = draw(101);
  // The second sensitivity is limited to what the first leaves, and the third takes the rest
  // without a draw: 40 allows 0 to 60, and 25 then leaves 35. The sum is 100 by construction.
  const int senA = draw(101 - senC);
  EXPECT_EQ(g.senValC, draw(101) * 128 + senC);
  EXPECT_EQ(g.senValA, draw(101) * 128 + senA);
  EXPECT_EQ(g.senValP, draw(101) * 128 + (100 - senC - senA));
  const int uncerCi = draw(101);
  const int uncerEi = draw(101);
  EXPECT_EQ(g.uncerCopy, uncerEi * 128 + uncerCi + IntFloor(Uniform(r) + 0.5f) * 16384);
  EXPECT_EQ(g.irregularBits, draw(4));
  // Adding 1 keeps the mask from being 0; the top value, 16777215, has all 24 bits set.
  EXPECT_EQ(g.neighbourMask, draw(16777215) + 1);
  for (uint8_t component : g.functionColour) EXPECT_EQ(component, draw(254) + 1);
  for (uint8_t component : g.bugColour) EXPECT_EQ(component, draw(254) + 1);
  EXPECT_EQ(s.random, r);
}

TEST(RandomGenome, StaysWithinItsRangesOverManySeeds) {
  PopulationStore s = SmallWorld();
  int copyLooks = 0;
  for (uint32_t seed = 0; seed < 3000; ++seed) {
    Seed(s.random, seed);
    RandomGenome(s, 3);
    const Genome& g = s.genome[Current][3];
    SCOPED_TRACE(seed);
    EXPECT_TRUE(SearchTypeBits(g.searchByte) <= 16 && g.searchByte < 24);
    EXPECT_GE(Depth(g.searchByte), 1);
    for (const ResponsePoints& e : g.ego) {
      EXPECT_GE(e.x1, 1);
      EXPECT_LT(e.x1, e.x2);
      EXPECT_LE(e.x2, 99);
      for (int y : {e.y0, e.y1, e.y2, e.y3}) EXPECT_LE(y, 100);
    }
    EXPECT_EQ(LowField(g.senValC) + LowField(g.senValA) + LowField(g.senValP), 100);
    for (int16_t word : {g.senValC, g.senValA, g.senValP, g.uncerCopy}) {
      EXPECT_LE(LowField(word), 100);
      EXPECT_LE(HighField(word), 100);
    }
    EXPECT_EQ(g.uncerCopy & ~(kLowFieldMask | kHighFieldMask | kCopyLookBit), 0);
    copyLooks += (g.uncerCopy & kCopyLookBit) != 0;
    EXPECT_LE(g.irregularBits, 3);
    EXPECT_GE(g.neighbourMask, 1);
    EXPECT_LE(g.neighbourMask, 16777215);
    for (const auto& colour : {g.functionColour, g.bugColour})
      for (int component : colour) {
        EXPECT_GE(component, 1);
        EXPECT_LE(component, 254);
      }
  }
  // CopyLook = Int(u + 0.5): set for half the draws.
  EXPECT_GT(copyLooks, 1350);
  EXPECT_LT(copyLooks, 1650);
}

TEST(DistributionShares, PortionWordsAndTotalFollowTheBoxesAndCheckBoxes) {
  struct Case { float percent; bool active; uint16_t word; };
  // 25.0 checked gives 1024 + 250 = 1274. Shares are limited to 0 to 100 percent, so 150 yields
  // 1000 and -3 leaves just the active bit; 12.34 loses its second decimal.
  for (const Case c : {Case{25.0f, true, 1274}, Case{33.3f, false, 333}, Case{0.0f, true, 1024},
                       Case{100.0f, true, 2024}, Case{12.34f, false, 123},
                       Case{150.0f, false, 1000}, Case{-3.0f, true, 1024}}) {
    SCOPED_TRACE(c.percent);
    EXPECT_EQ(PortionWordFor(c.percent, c.active), c.word);
  }

  StrategyLibrary library;
  std::array<float, kLibrarySize> percents{};
  std::array<bool, kLibrarySize> active{};
  percents[0] = 60.0f;
  active[0] = true;
  percents[3] = 40.0f;  // typed for an unchecked row: not counted
  percents[19] = 40.0f;
  active[19] = true;
  const float total = RecomputePortionWords(library, percents, active);
  EXPECT_EQ(total, 100.0f);
  EXPECT_TRUE(TotalAllowsFill(total));
  EXPECT_EQ(library.portionWord[0], 1024 + 600);
  EXPECT_EQ(library.portionWord[3], 400);
  EXPECT_EQ(library.portionWord[19], 1024 + 400);
  EXPECT_EQ(library.portionWord[7], 0);

  // Checking row 3 adds its 40 to the 100 already active, and a total of 140 blocks the fill.
  active[3] = true;
  EXPECT_EQ(ActiveTotal(percents, active), 140.0f);
  EXPECT_FALSE(TotalAllowsFill(ActiveTotal(percents, active)));
}

TEST(DistributionShares, EqualDistributionOverActiveRows) {
  struct Case { int rows; int share; float total; };
  // The share is 1000 / rows rounded to a whole tenth of a percent, so the total can miss 100: six
  // rows get 167 each and reach 100.2, three get 333 and reach 99.9. Such totals do not allow a
  // fill.
  for (const Case c : {Case{1, 1000, 100.0f}, Case{3, 333, 99.9f}, Case{6, 167, 100.2f}, Case{7, 143, 100.1f},
                       Case{8, 125, 100.0f}, Case{20, 50, 100.0f}}) {
    SCOPED_TRACE(c.rows);
    std::array<bool, kLibrarySize> active{};
    for (int i = 0; i < c.rows; ++i) active[i * 7 % kLibrarySize] = true;  // rows spread over the table
    std::array<int, kLibrarySize> portions{};
    // A marker value that inactive rows must still hold afterwards; as 7.7 percent it must not
    // enter the total either.
    portions.fill(77);
    ASSERT_TRUE(EqualDistribution(active, portions));
    std::array<float, kLibrarySize> percents{};
    for (int i = 0; i < kLibrarySize; ++i) {
      EXPECT_EQ(portions[i], active[i] ? c.share : 77);
      percents[i] = static_cast<float>(portions[i]) / 10.0f;
    }
    EXPECT_EQ(ActiveTotal(percents, active), c.total);
    EXPECT_EQ(TotalAllowsFill(ActiveTotal(percents, active)), c.total == 100.0f);
  }
}

TEST(DistributionShares, EqualDistributionWithoutActiveRowChangesNothing) {
  const std::array<bool, kLibrarySize> none{};
  std::array<int, kLibrarySize> portions{};
  for (int i = 0; i < kLibrarySize; ++i) portions[i] = i * 10;
  const auto before = portions;
  // With no active row there is nothing to divide by; -1 reports that, and the portions stay as
  // they were.
  EXPECT_EQ(EqualShare(none), -1);
  EXPECT_FALSE(EqualDistribution(none, portions));
  EXPECT_EQ(portions, before);
}

}  // namespace
}  // namespace zorlan
