/*
 * Exercises the strategy library in memory: the table of built-in strategies, the packing of a
 * record into a genome and back, and the list operations on named entries. Entry 0 is the working
 * strategy, so the built-ins start at entry 1 and a player's genome is read back into entry 0. The
 * list has no stored length: it ends at the first empty name, and both counting and appending
 * depend on that. Shares in portionWord lie beside the entries, and the tests check that filling
 * the table or copying an entry leaves them alone.
 */
#include "strategies/strategy_library.h"

#include <gtest/gtest.h>

namespace zorlan {
namespace {

StrategyRecord Record(const char* name, uint8_t searchByte, ResponsePoints ego0, ResponsePoints ego1,
                      std::array<float, 3> sen, std::array<float, 2> uncer, int32_t mask,
                      std::array<int16_t, 6> colour) {
  StrategyRecord r;
  r.name = name;
  r.searchByte = searchByte;
  r.ego = {ego0, ego1};
  r.senIC = sen[0];
  r.senIA = sen[1];
  r.senIP = sen[2];
  // Every built-in has full valuations, so they are not a parameter. Fields that are not set here,
  // such as copyLook and the irregular flags, are expected at their defaults.
  r.valIC = r.valIA = r.valIP = 100;
  r.uncerCi = uncer[0];
  r.uncerEi = uncer[1];
  r.neighbourMask = mask;
  r.colour = colour;
  return r;
}

TEST(StrategyLibrary, BuiltInTable) {
  const ResponsePoints tit{0, 25, 25, 75, 75, 100};
  const StrategyRecord expected[] = {
      Record("Cuadro en blanco", 25, tit, tit, {100, 0, 0}, {0, 0}, 16777215, {255, 255, 255, 1, 1, 1}),
      Record("UD", 1, {0, 25, 0, 75, 0, 0}, {0, 25, 0, 75, 0, 0}, {100, 0, 0}, {0, 0}, 16777215,
             {250, 1, 1, 1, 1, 1}),
      Record("UC", 1, {100, 25, 100, 75, 100, 100}, {100, 25, 100, 75, 100, 100}, {100, 0, 0}, {100, 100},
             16777215, {1, 250, 1, 1, 1, 1}),
      Record("Toma y Daca", 1, tit, tit, {100, 0, 0}, {100, 100}, 16777215, {1, 1, 250, 250, 1, 1}),
      Record("Cuadro X", 33, {100, 25, 75, 75, 25, 0}, {100, 25, 75, 75, 25, 0}, {100, 0, 0}, {100, 100}, 0,
             {255, 255, 255, 250, 250, 250}),
      Record("Justo en Ultimátum", 23, {0, 40, 20, 60, 30, 50}, tit, {0, 100, 0}, {100, 100}, 116777215,
             {155, 55, 155, 200, 245, 5}),
  };
  StrategyLibrary library;
  // Dirt put in before the call: the entry past the built-ins has to be reset, while the share has
  // to survive.
  library.entries[9].name = "left over";
  library.portionWord[2] = 1500;
  InitBuiltInLibrary(library);

  StrategyRecord working;
  working.name = "Del mapa";
  EXPECT_EQ(library.entries[0], working);
  // The expected array starts at 0 but the built-ins start at entry 1, hence the shift by one.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(library.entries[i + 1], expected[i]) << i + 1;
  for (int i = 7; i < kLibrarySize; ++i) EXPECT_EQ(library.entries[i], StrategyRecord{}) << i;
  EXPECT_EQ(library.portionWord[2], 1500);  // shares are not the library's to set
  // Six built-ins plus the working entry 0.
  EXPECT_EQ(ListItemCount(library), 7);
}

TEST(StrategyLibrary, PackingAndUnpacking) {
  struct Case {
    const char* what;
    StrategyRecord record;
    // Each word holds two percentages: the first in the low seven bits, the second times 128.
    // SenIC 30 with ValIC 70 gives 70 * 128 + 30 = 8990. CopyLook adds 16384, the bit just above
    // both.
    int16_t senValC, uncerCopy;
    uint8_t irregularBits;
  };
  auto with = [](auto set) {
    StrategyRecord r;
    set(r);
    return r;
  };
  const Case cases[] = {
      {"SenIC 30 ValIC 70", with([](StrategyRecord& r) { r.senIC = 30; r.valIC = 70; }), 70 * 128 + 30, 0, 0},
      {"CopyLook", with([](StrategyRecord& r) { r.uncerCi = 40; r.uncerEi = 60; r.copyLook = 16384; }), 0,
       60 * 128 + 40 + 16384, 0},
      {"extremes", with([](StrategyRecord& r) { r.senIC = r.valIC = r.uncerCi = r.uncerEi = 100; }),
       100 * 128 + 100, 100 * 128 + 100, 0},
      {"Irregular1", with([](StrategyRecord& r) { r.irregular1 = 1; }), 0, 0, 2},
      {"both irregular", with([](StrategyRecord& r) { r.irregular0 = r.irregular1 = 1; }), 0, 0, 3},
  };
  for (const Case& c : cases) {
    Genome g;
    RecordToGenome(c.record, g);
    EXPECT_EQ(g.senValC, c.senValC) << c.what;
    EXPECT_EQ(g.uncerCopy, c.uncerCopy) << c.what;
    EXPECT_EQ(g.irregularBits, c.irregularBits) << c.what;
    // The record's name is compared too. It is empty in these cases, so unpacking must leave the
    // name empty.
    EXPECT_EQ(GenomeToRecord(g), c.record) << c.what;
  }
}

TEST(StrategyLibrary, PackingRoundsTiesToEvenAndTakesLowColourBytes) {
  struct Case { float sen; int16_t packed; };
  // The two ties tell the rounding modes apart: rounding halves up would turn 30.5 into 31, and
  // truncation would turn 31.5 into 31. ValIA stays 0, so the word is the sensibility alone.
  for (const Case& c : {Case{30.5f, 30}, Case{31.5f, 32}, Case{30.4f, 30}, Case{30.6f, 31}}) {
    StrategyRecord r;
    r.senIA = c.sen;
    Genome g;
    RecordToGenome(r, g);
    EXPECT_EQ(g.senValA, c.packed) << c.sen;
  }
  StrategyRecord r;
  // Only the low byte of a component is kept: 300 - 256 = 44, 256 becomes 0 and 511 becomes 255.
  // The first three go to the function colour, the last three to the bug colour.
  r.colour = {300, 255, 256, 1, 511, 0};
  Genome g;
  RecordToGenome(r, g);
  EXPECT_EQ(g.functionColour, (std::array<uint8_t, 3>{44, 255, 0}));
  EXPECT_EQ(g.bugColour, (std::array<uint8_t, 3>{1, 255, 0}));
}

TEST(StrategyLibrary, BuiltInsSurviveAPlayersGenome) {
  PopulationStore s;
  InitBuiltInLibrary(s.library);
  AllocatePopulation(s, 9);
  for (int entry = 1; entry <= 6; ++entry) {
    RecordToGenome(s, entry, entry, Previous);
    EXPECT_EQ(s.genome[Current][entry], Genome{}) << "only the given slot is written";
    GenomeToRecord(s, entry, Previous, 0);
    StrategyRecord expected = s.library.entries[entry];
    // A genome carries no name, so entry 0 keeps its own while all its other fields are replaced.
    expected.name = "Del mapa";
    EXPECT_EQ(s.library.entries[0], expected) << entry;
  }
}

TEST(StrategyLibrary, CopyEntryKeepsNameAndShare) {
  StrategyLibrary library;
  InitBuiltInLibrary(library);
  library.portionWord[2] = 1224;
  // No built-in sets this flag, so setting it shows that the copy takes the source's present
  // state.
  library.entries[4].irregular0 = 1;
  CopyEntry(library, 4, 2);
  StrategyRecord expected = library.entries[4];
  expected.name = "UD";
  EXPECT_EQ(library.entries[2], expected);
  EXPECT_EQ(library.portionWord[2], 1224);
}

TEST(StrategyLibrary, AddToListAppendsUntilTwentyItems) {
  StrategyLibrary library;
  InitBuiltInLibrary(library);
  library.entries[0] = library.entries[6];
  library.entries[0].name = "Del mapa";
  // Makes entry 0 differ from built-in 6, so the new item can only match if it was copied from
  // entry 0.
  library.entries[0].irregular1 = 1;

  ASSERT_TRUE(AddToList(library, "Mía"));
  StrategyRecord expected = library.entries[0];
  expected.name = "Mía";
  EXPECT_EQ(library.entries[7], expected);
  EXPECT_EQ(ListItemCount(library), 8);

  for (int n = 8; n < kLibrarySize; ++n) ASSERT_TRUE(AddToList(library, std::to_string(n)));
  EXPECT_EQ(ListItemCount(library), 20);
  // A refused addition must leave the whole library as it was, not just its count.
  const StrategyLibrary full = library;
  EXPECT_FALSE(AddToList(library, "one more"));
  EXPECT_EQ(library, full);
}

TEST(StrategyLibrary, ListEndsAtTheFirstEmptyName) {
  StrategyLibrary library;
  InitBuiltInLibrary(library);
  library.entries[3].name.clear();
  // Entries 0, 1 and 2 are counted. Entries 4 to 6 still hold their data but lie behind the gap,
  // and the next addition fills the gap without moving them.
  EXPECT_EQ(ListItemCount(library), 3);
  ASSERT_TRUE(AddToList(library, "hueco"));
  EXPECT_EQ(library.entries[3].name, "hueco");
  EXPECT_EQ(library.entries[4].name, "Toma y Daca");
}

}  // namespace
}  // namespace zorlan
