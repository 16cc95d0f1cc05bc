/*
 * Saves small worlds held in memory and compares the resulting text byte for byte with literals,
 * from the header through the player and strategy records to the closing sections. Since the
 * records are long, most checks cut out one slice, either by counting lines with FirstLines or by
 * searching for a section title. The spaces around numbers and the CR LF line ends are therefore
 * part of what is tested. The run position is also loaded back, to show that the seeding scheme
 * survives the round trip.
 */
#include <gtest/gtest.h>

#include "../engine/test_world.h"
#include "engine/run_control.h"
#include "engine/options_word.h"
#include "engine/program_version.h"
#include "files/world_file.h"
#include "games/game_analysis.h"
#include "strategies/strategy_library.h"
#include "engine/startup.h"
#include "world_test_support.h"

namespace zorlan {
namespace {

using test::FirstLines;

// A 5 x 5 world with the start-up settings (no lattice makes a world that small).
PopulationStore FiveByFive() {
  // Rows, columns and player count are set by hand, so they must agree: 5 x 5 = 25, the size given
  // to both allocations. Players are numbered from 1, and each gets library record 4 as its
  // current genome.
  PopulationStore s = StartUpStore(11);
  s.worldRows = s.worldColumns = 5;
  s.playerCount = 25;
  AllocatePopulation(s, 25);
  AllocateLattice(s, 25);
  for (int p = 1; p <= 25; ++p) RecordToGenome(s, 4, p, Current);
  return s;
}

TEST(WorldSave, StartUpHeaderOfAFiveByFiveWorld) {
  PopulationStore s = FiveByFive();
  const std::string firstFive =
      " 5  5 \r\n"
      " 1 1 4 3 3 1 0 1\r\n"
      " 0 0 0 .005 1 \r\n"
      " 2  2 \r\n"
      " 0  1  24 \r\n";
  EXPECT_EQ(FirstLines(WorldText(s), 6), firstFive + " 48770.4\r\n");
  // Opened and encoded again the word has lost "Si Sen".
  OpenSimulation(s, kNoObservers);
  // The two expected words differ by 2048, a single bit; the five lines before them stay the same.
  EncodeOptionsWord(s);
  EXPECT_EQ(FirstLines(WorldText(s), 6), firstFive + " 46722.4\r\n");
}

TEST(WorldSave, PlayerAndStrategyRecordsInTheirRenderings) {
  const std::string text = WorldText(FiveByFive());
  // Player 1 carries "Toma y Daca"; the file's strategies begin after 25 records of ten lines.
  const std::string player1 =
      " 1 \r\n 0  25  25 \r\n 75  75  100 \r\n 0  25  25 \r\n 75  75  100 \r\n"
      " 12900  12800  12800 \r\n 12900 \r\n 16777215 \r\n 1  1  250 \r\n 250  1  1 \r\n";
  EXPECT_EQ(text.substr(FirstLines(text, 6).size(), player1.size()), player1);
  // Skips the 6 header lines and 25 x 10 = 250 player lines, so the slice starts at the blank line
  // before the strategies' title.
  const std::string strategies = text.substr(FirstLines(text, 6 + 250).size());
  EXPECT_EQ(FirstLines(strategies, 16),
            "\r\n[Estrategias]\r\n\r\n"
            "Del mapa\r\n 0 \r\n 0 \r\n 0  0  0 \r\n 0  0  0 \r\n 0  0  0 \r\n 0  0  0 \r\n"
            " 0  0  0 \r\n 0  0  0 \r\n 0  0  0 \r\n 0 \r\n 0  0  0 \r\n 0  0  0 \r\n");
  EXPECT_NE(strategies.find("Justo en Ultim\xE1tum\r\n 1224 \r\n 23 \r\n 0  40  20 \r\n 60  30  50 \r\n"
                            " 0  25  25 \r\n 75  75  100 \r\n 0  100  0 \r\n 100  100  100 \r\n"
                            " 100  100  0 \r\n 116777215 \r\n 155  55  155 \r\n 200  245  5 \r\n"
                            "Sin_Nombre\r\n"),
            std::string::npos);
}

TEST(WorldSave, SectionsFollowTheTwentyStrategies) {
  PopulationStore s = CreatedWorld(11, {3, 3, 1, 1});  // 6 x 6
  // Player 26 is the first value of the second line, as the irregular bits are written 25 to a
  // line: 36 players give lines of 25 and 11.
  s.genome[Current][26].irregularBits = 3;
  s.library.entries[4].irregular1 = 1;
  const std::string text = WorldText(s);
  std::string expected = "\r\n\r\n[Empresarios]\r\n 3  3  1  1 \r\n\r\n[Irregulares]\r\n";
  for (int p = 1; p <= 36; ++p) {
    expected.append(" ").append(std::to_string(s.genome[Current][p].irregularBits)).append(" ");
    if (p == 25 || p == 36) expected.append("\r\n");
  }
  // One value for each of the twenty strategies. Entry 4, counted from 0, is the fifth value, and
  // its irregular1 of 1 is written as 2.
  expected.append(" 0  0  0  0  2  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 \r\n");
  const size_t lattice = text.rfind("\r\n\r\n[Empresarios]");
  EXPECT_EQ(text.substr(lattice, text.rfind("\r\n[Semilla]\r\n") - lattice), expected);
  // A world whose entrepreneurs do not come from a lattice has no lattice section.
  s.worldLattice.reset();
  EXPECT_EQ(WorldText(s).find("[Empresarios]"), std::string::npos);
}

TEST(WorldSave, RunPositionComesBeforeTheModeWithEveryFloatExact) {
  PopulationStore s = CreatedWorld(11, {3, 3, 1, 1});
  s.run.generationCounter = 250;
  s.parameters.coopCheckPeriod = 25;
  s.settings.options.indexChecks[2] = true;
  s.settings.recordMode = 1;
  s.cooperation.samples[0][1] = 1.0f / 3;  // nine digits read back as this float, seven do not
  s.cooperation.samples[0][10] = -0.0625f;
  s.cooperation.samples[1][100] = 1e-05f;
  const std::string zeros = " 0  0  0  0  0  0  0  0  0  0 \r\n";
  std::string samples = " 0.33333334  0  0  0  0  0  0  0  0 -0.0625 \r\n";
  for (int line = 2; line <= 19; ++line) samples += zeros;
  samples += " 0  0  0  0  0  0  0  0  0  0.00001 \r\n";
  const std::string tail =
      "\r\n\r\n[Semilla]\r\n 11 \r\n 250 \r\n 25 \r\n 1  0  1 \r\n" + samples + "\"splitmix64\"\r\n\r\n[Programa]\r\nZorlan " +
      ProgramVersion() + "\r\n\r\n[Modo]\r\n 0  0 \r\n";
  std::string text = WorldText(s);
  // Without this check a shorter text would make the unsigned subtraction below wrap round, and
  // substr would throw instead of the test failing plainly.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  // Seeded from the clock the seed is written as -1.
  s.random.fixedSeed.reset();
  text = WorldText(s);
  EXPECT_NE(text.find("\r\n[Semilla]\r\n-1 \r\n 250 \r\n"), std::string::npos);
  // A run going on from a file of the sum names the sum, and reads back with it.
  s.random.scheme = SeedScheme::Sum;
  text = WorldText(s);
  EXPECT_NE(text.find(" 0.00001 \r\n\"sum\"\r\n\r\n[Programa]"), std::string::npos);
  PopulationStore loaded = StartUpStore(3);
  ASSERT_TRUE(LoadWorldText(loaded, text, "sum.dpt", kNoObservers).positioned);
  EXPECT_EQ(loaded.random.scheme, SeedScheme::Sum);
  s.random.scheme = SeedScheme::SplitMix64;
  // Loads into the store that has just taken the sum, so the scheme must come from the file and
  // not from what the store held before.
  ASSERT_TRUE(LoadWorldText(loaded, WorldText(s), "mix.dpt", kNoObservers).positioned);
  EXPECT_EQ(loaded.random.scheme, SeedScheme::SplitMix64);
}

TEST(WorldSave, NamesAreWrittenInWindows1252AndQuotedWhenNeeded) {
  PopulationStore s = StartUpStore(11);
  s.worldRows = s.worldColumns = 5;
  s.playerCount = 25;
  AllocatePopulation(s, 25);
  s.library.entries[7].name = "Coma, en el nombre";
  // The start-up library already writes a bare Sin_Nombre line, as the records test shows; an
  // entry whose name is set to that text is quoted, so the two can be told apart.
  s.library.entries[8].name = "Sin_Nombre";
  const std::string text = WorldText(s);
  EXPECT_NE(text.find("\r\n\"Coma, en el nombre\"\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n\"Sin_Nombre\"\r\n"), std::string::npos);
  // The accented letter is the single byte E1; the escape ends before the "t", which is no hex
  // digit.
  EXPECT_NE(text.find("\r\nJusto en Ultim\xE1tum\r\n"), std::string::npos);
}

}  // namespace
}  // namespace zorlan
