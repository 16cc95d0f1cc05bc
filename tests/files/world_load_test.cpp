/*
 * Checks that a saved world reads back into an equal store, and that a damaged file changes
 * exactly as much as it may. Most tests render a created store with WorldText, edit single lines
 * or sections of that text, and give it to ReadWorld, which returns a new world beside the
 * untouched current one, or to LoadWorldText, which puts the world in place and opens the
 * simulation. A fault in the header or the players refuses the whole file; a fault in the
 * strategies or in a later section still loads the world and reports one problem. Expected
 * messages name the file and usually a line, so the line arithmetic in the tests follows the
 * layout of the 6 x 6 world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../engine/test_world.h"
#include "engine/neighbour_lists.h"
#include "engine/number_text.h"
#include "engine/option_changes.h"
#include "engine/options_word.h"
#include "engine/program_version.h"
#include "engine/startup.h"
#include "files/text_encoding.h"
#include "files/world_file.h"
#include "games/game_analysis.h"
#include "world_test_support.h"

namespace zorlan {
namespace {

using test::FirstLines;
using test::Fixture;
using test::WithLine;

// The previous generation expected for each player after reading, whatever the file holds for the
// current one. Reading has to fill it with these fixed values; otherwise players of the replaced
// world would linger there.
const Genome kLoadedPrevious = [] {
  Genome g;
  g.searchByte = 25;
  g.ego = {ResponsePoints{0, 25, 25, 75, 75, 100}, ResponsePoints{0, 25, 25, 75, 75, 100}};
  g.senValC = 1;
  g.functionColour = {255, 255, 255};
  g.bugColour = {1, 1, 1};
  return g;
}();

// A world with something else than the start-up value in every field the file stores.
PopulationStore WorldWithEverythingSet() {
  PopulationStore s = CreatedWorld(21, {3, 3, 1, 1});  // 6 x 6, nine entrepreneurs
  // The entries mix signs, a fraction, a tiny exponent number and a seven-digit one, so the number
  // text must bring each back to the same float. The analysis follows from the matrix and is
  // derived again here, because the round trip compares it with the loaded world's.
  SetEntries(s.matrix, -1.5f, 2.345f, 3, 1e-05f, 4, 0.1f, 1234567, 0);
  DeriveGameAnalysis(s);
  s.parameters = {0.25f, 1.5f, -2, 0.125f, 10};
  s.gameIndex = 6;
  // Code 2 plays 24 neighbours, so the count two lines below must be 24 or the file would be
  // refused. The selected code, 26 + 32 = 58, stays below 64 and so leaves bits 6 and 7 clear, as
  // the reader demands.
  s.settings.neighbourhoodInForce = 2;
  s.settings.neighbourhoodSelected = 26 + 32;
  s.settings.neighbourCount = 24;
  s.settings.repeatReserve = 12;
  s.settings.pairMemoryLength = 48;
  s.settings.options.copyLook = false;
  s.settings.options.completeMutation = true;
  s.settings.nextIterations = 7;
  // The file takes the options word as it stands in the settings, so it has to be encoded after
  // the options and the iterations it carries have been set.
  EncodeOptionsWord(s);
  // The remainder runs through the whole permitted range 0..3: player 4 gets 0, player 5 gets 1,
  // player 6 gets 2 and player 7 gets 3.
  for (int p = 1; p <= s.playerCount; ++p) s.genome[Current][p].irregularBits = static_cast<uint8_t>(p % 4);
  StrategyLibrary& lib = s.library;
  // The copied entries carry names that are hard to keep in a text file: a comma, quotation marks,
  // and blanks at both ends that a trimming reader would lose.
  lib.entries[7] = lib.entries[4];
  lib.entries[7].name = "Coma, en el nombre";
  lib.entries[8] = lib.entries[6];
  lib.entries[8].name = "\"Citado\" y con \"comillas\"";
  lib.entries[9] = lib.entries[3];
  lib.entries[9].name = "  espacios delante y detrás  ";
  lib.entries[10] = lib.entries[2];
  // This is the word the writer puts in place of a missing name. Used here as a real name, it must
  // come back as that name and not as an empty one.
  lib.entries[10].name = "Sin_Nombre";
  lib.entries[11] = lib.entries[4];
  // The letters and the euro sign lie outside ASCII but within Windows-1252, so the name survives
  // whichever of the two encodings the text is written in.
  lib.entries[11].name = "Ñandú €";
  lib.entries[11].senIC = 12.5f;
  lib.entries[11].valIA = 99.75f;
  lib.entries[11].copyLook = 16384;
  lib.entries[2].irregular0 = 1;
  lib.entries[11].irregular1 = 1;
  // A portion word is a share 0..1000 plus the Active bit 1024. Entry 7 is active with share 333,
  // stored as 1357; entry 11 has the greatest share with the bit clear.
  lib.portionWord[7] = 1024 + 333;
  lib.portionWord[11] = 1000;
  // Where its run stands.
  s.random.fixedSeed = 4294967295u;
  s.run.generationCounter = 1234;
  s.parameters.coopCheckPeriod = 32767;  // beyond the window's range, as earlier runners could save
  s.settings.options.indexChecks[2] = true;
  s.settings.options.playOnly0or1 = true;
  s.settings.recordMode = 1;
  s.settings.options.allPairs = true;
  s.settings.options.selfPlay = true;
  // Samples are numbered from 1 to 100, so the first and the last are set as well as one in
  // between. A third, a tiny negative and 123456.79 come back equal only if the text keeps enough
  // digits for a 32-bit float.
  s.cooperation.samples[0][1] = 1.0f / 3;
  s.cooperation.samples[0][100] = -1e-05f;
  s.cooperation.samples[1][57] = 123456.79f;
  return s;
}

// Reads the saved text against a different current store and sorts the fields into three groups:
// those the file replaces, those that stay the current store's (run, random state, snapshot), and
// the run position, which is handed back separately. Applying that position must then give a store
// that saves to the same text.
TEST(WorldLoad, SavedWorldComesBackWithEveryStoredField) {
  const PopulationStore saved = WorldWithEverythingSet();
  PopulationStore current = StartUpStore(5);
  // 37 differs from the start-up value 10 and from the saved 32767, so the check below can tell
  // which of the three the read world holds.
  current.parameters.coopCheckPeriod = 37;
  const WorldReading reading = ReadWorld(current, WorldText(saved), "round.dpt");
  // ASSERT leaves the test on failure, which is needed because the world is dereferenced below.
  ASSERT_TRUE(reading.world);
  // The streamed part of a gtest check is evaluated only when the check fails, so the optional
  // problem is dereferenced only when there is one.
  EXPECT_FALSE(reading.problem) << Describe(*reading.problem);
  const PopulationStore& w = *reading.world;

  EXPECT_EQ(w.worldRows, 6);
  EXPECT_EQ(w.worldColumns, 6);
  EXPECT_EQ(w.playerCount, 36);
  EXPECT_EQ(w.matrix, saved.matrix);
  EXPECT_EQ(w.analysis, saved.analysis);
  EXPECT_EQ(w.gameIndex, 6);
  SimulationParameters parameters = saved.parameters;
  parameters.coopCheckPeriod = 37;  // the file's is in the run position, for the loader
  EXPECT_EQ(w.parameters, parameters);
  EXPECT_EQ(w.settings.neighbourhoodInForce, 2);
  EXPECT_EQ(w.settings.neighbourhoodSelected, 58);
  EXPECT_EQ(w.settings.neighbourCount, 24);
  EXPECT_EQ(w.settings.repeatReserve, 12);
  EXPECT_EQ(w.settings.pairMemoryLength, 48);
  EXPECT_EQ(w.settings.optionsWord, saved.settings.optionsWord);
  EXPECT_TRUE(w.settings.options.allPairs);
  EXPECT_TRUE(w.settings.options.selfPlay);
  // Players are numbered from 1. Entry 0 belongs to no player and has no lines in the file, yet
  // reading still gives it a search byte, which is checked after the loop.
  for (int p = 1; p <= 36; ++p) {
    EXPECT_EQ(w.genome[Current][p], saved.genome[Current][p]) << p;
    EXPECT_EQ(w.genome[Previous][p], kLoadedPrevious) << p;
  }
  EXPECT_EQ(w.genome[Current][0].searchByte, 25);
  EXPECT_EQ(w.entrepreneurFlag[Current], saved.entrepreneurFlag[Current]);
  EXPECT_EQ(w.entrepreneurNeighbours, saved.entrepreneurNeighbours);
  EXPECT_EQ(w.lattice, saved.lattice);
  EXPECT_EQ(w.worldLattice, saved.worldLattice);
  EXPECT_EQ(w.library, saved.library);
  EXPECT_EQ(w.run, current.run);  // the run goes on only as the loader decides
  EXPECT_EQ(w.random, current.random);
  EXPECT_EQ(w.snapshot, current.snapshot);
  ASSERT_TRUE(reading.position);
  EXPECT_EQ(*reading.position, PositionOf(saved));
  // Going on from the position, it saves to the same text.
  PopulationStore resumed = w;
  // Taking the position is a separate step after reading. Without it the resumed store would keep
  // the current store's seed, generation counter and period, and the two texts would differ.
  ResumeRun(resumed, *reading.position);
  EXPECT_EQ(WorldText(resumed), WorldText(saved));
}

// Cuts the program section out of a saved text, then replaces it with one of another version that
// has an extra line, and demands the same world and position as from the unchanged text.
TEST(WorldLoad, ProgramSectionOfAnyVersionIsSkipped) {
  const PopulationStore saved = WorldWithEverythingSet();
  const std::string text = WorldText(saved);
  // The pattern starts with the empty line before the section, so replacing the match with nothing
  // leaves no stray empty line behind.
  const std::string program = "\r\n[Programa]\r\nZorlan " + std::string(ProgramVersion()) + "\r\n";
  const size_t at = text.find(program);
  ASSERT_NE(at, std::string::npos);
  const PopulationStore current = StartUpStore(5);
  const WorldReading whole = ReadWorld(current, text, "a.dpt");
  ASSERT_TRUE(whole.world);
  for (const std::string& other :
       {std::string(), std::string("\r\n[Programa]\r\nZorlan 0.9, built elsewhere\r\nsecond line\r\n")}) {
    std::string changed = text;
    changed.replace(at, program.size(), other);
    const WorldReading reading = ReadWorld(current, changed, "a.dpt");
    ASSERT_TRUE(reading.world) << other;
    EXPECT_FALSE(reading.problem) << Describe(*reading.problem);
    // Both readings start from the same current store, so comparing whole stores also covers the
    // fields the file does not hold.
    EXPECT_TRUE(*reading.world == *whole.world) << other;
    EXPECT_EQ(reading.position, whole.position) << other;
  }
}

// Goes through LoadWorldText instead of ReadWorld, to see what loading adds to reading: an open
// simulation, the iterations in force, and neighbour lists that fit the loaded world's size.
TEST(WorldLoad, LoadingOpensTheSimulationOnTheLoadedWorld) {
  const PopulationStore saved = WorldWithEverythingSet();
  PopulationStore s = StartUpStore(11);
  const LoadOutcome outcome = LoadWorldText(s, WorldText(saved), "open.dpt", kNoObservers);
  ASSERT_TRUE(outcome.loaded);
  EXPECT_TRUE(s.run.simulationOpen);
  // The saved world had 7 only as its next iterations; loading puts that number in force.
  EXPECT_EQ(s.settings.iterations, 7);
  EXPECT_TRUE(s.settings.options.completeMutation);
  // Players are numbered row by row, six to a row, so the last row is 31..36. Player 1 wraps
  // upwards to 5 * 6 + 1 = 31, and player 36, in the last column, wraps to the first column of its
  // own row, which is 31 too.
  EXPECT_EQ(NeighbourLists(s)(1, 0), 31);  // north of player 1 on the torus
  EXPECT_EQ(NeighbourLists(s)(36, 2), 31);  // east of the last player
}

// Loads the layout that has no sections into a store created with an entrepreneur lattice, so the
// lattice of the old world has to disappear. What the layout does not hold, such as the
// cooperation period and the later strategies, has to stay as it was.
TEST(WorldLoad, FileInTheEarlierLayoutLoadsWithoutEntrepreneursOrIrregularFlags) {
  PopulationStore s = CreatedWorld(11, {3, 3, 2, 2});
  s.parameters.coopCheckPeriod = 37;
  s.library.entries[9].name = "kept";
  const LoadOutcome outcome = LoadWorld(s, std::string(ZORLAN_TEST_DATA) + "/legacy_5x5.dpt", kNoObservers);
  ASSERT_TRUE(outcome.loaded);
  EXPECT_FALSE(outcome.problem) << Describe(*outcome.problem);
  EXPECT_EQ(s.playerCount, 25);
  EXPECT_EQ(s.matrix.T, (std::array<float, 2>{4, 4}));
  EXPECT_EQ(s.parameters.minSurviveToday, 1.25f);
  EXPECT_EQ(s.parameters.mutationFrequency, 0.005f);
  EXPECT_EQ(s.parameters.coopCheckPeriod, 37);
  EXPECT_EQ(s.gameIndex, 4);
  EXPECT_EQ(s.settings.neighbourCount, 8);
  Genome player1;
  player1.searchByte = 9;
  player1.ego = {ResponsePoints{0, 11, 1, 61, 99, 100}, ResponsePoints{1, 25, 25, 75, 75, 100}};
  // Two percentages share one number as high * 128 + low: 99 * 128 + 3 = 12675 holds 99 and 3.
  player1.senValC = 99 * 128 + 3;
  player1.senValA = 50 * 128 + 97;
  // The same packing with the CopyLook bit 16384 on top: 1 * 128 + 99 + 16384 = 16611 holds the
  // percentages 1 and 99 and the set bit.
  player1.uncerCopy = 128 + 99 + 16384;
  // 16777215 is 2^24 - 1, the low 24 bits all set.
  player1.neighbourMask = 16777215;
  player1.functionColour = {10, 245, 1};
  player1.bugColour = {250, 1, 1};
  EXPECT_EQ(s.genome[Current][1], player1);
  for (int p = 1; p <= 25; ++p) {
    EXPECT_FALSE(IsEntrepreneur(s, Current, p));
    EXPECT_EQ(s.genome[Current][p].irregularBits, 0);
  }
  EXPECT_FALSE(s.lattice.fromLattice);
  EXPECT_FALSE(s.worldLattice);
  EXPECT_EQ(s.nextWorldRows, 5);
  EXPECT_EQ(s.library.entries[6].name, "Justo en Ultimátum");
  EXPECT_EQ(s.library.entries[6].copyLook, 16384);
  // The file's named strategies end at entry 6. Entry 7 comes back nameless, while entry 9,
  // further on, keeps the name it was given before loading.
  EXPECT_EQ(s.library.entries[7].name, "");
  EXPECT_EQ(s.library.entries[9].name, "kept");
  // Saved again, every line of the earlier layout is as it was; only the sections follow.
  EncodeOptionsWord(s);
  // The name was set by this test and is not in the fixture. Left in place, it would make the
  // writer go on past the fixture's last strategy, and the texts would differ there.
  s.library.entries[9].name.clear();
  const std::string legacy = Fixture("legacy_5x5.dpt");
  const std::string text = WorldText(s);
  EXPECT_EQ(text.substr(0, legacy.size()), WithLine(legacy, 6, " 46722.4"));
  // 17 is the length of the expected text: 13 characters for the name in brackets and two line
  // ends of 2 each. That the irregular flags come first also shows that no lattice section was
  // written for a world without one.
  EXPECT_EQ(text.substr(legacy.size(), 17), "\r\n[Irregulares]\r\n");
}

// Loads a file that has the lattice and the irregular flags but no run position, counts both kinds
// of marks, and saves it again to compare with the fixture byte for byte.
TEST(WorldLoad, FileWithSectionsLoadsItsEntrepreneursAndFlags) {
  PopulationStore s = StartUpStore(11);
  const LoadOutcome outcome = LoadWorld(s, std::string(ZORLAN_TEST_DATA) + "/sections_6x6.dpt", kNoObservers);
  ASSERT_TRUE(outcome.loaded);
  EXPECT_FALSE(outcome.problem);
  ASSERT_TRUE(s.worldLattice);
  EXPECT_EQ(*s.worldLattice, (LatticeShape{3, 3, 1, 1}));
  int entrepreneurs = 0, irregular = 0;
  for (int p = 1; p <= s.playerCount; ++p) {
    entrepreneurs += IsEntrepreneur(s, Current, p);
    irregular += s.genome[Current][p].irregularBits != 0;
  }
  EXPECT_EQ(entrepreneurs, 9);
  EXPECT_GT(irregular, 0);
  EncodeOptionsWord(s);
  // Saved again it is the same file with the run's position after its sections.
  const std::string text = WorldText(s);
  // The first line end in the pattern closes the line before the section and the second is the
  // empty line ahead of its name. Adding 2 therefore keeps the closed line on the fixture's side
  // and leaves the empty one to the position.
  const size_t seedSection = text.find("\r\n\r\n[Semilla]\r\n");
  EXPECT_EQ(text.substr(0, seedSection + 2), Fixture("sections_6x6.dpt"));
  // Seed 11 is the one given to StartUpStore; counter 0, period 10 and the three settings 0 are
  // likewise the store's own, since the fixture supplies no position.
  const std::string position = "\r\n[Semilla]\r\n 11 \r\n 0 \r\n 10 \r\n 0  0  0 \r\n";
  EXPECT_EQ(text.substr(seedSection + 2, position.size()), position);
}

TEST(WorldLoad, LooselyWrittenFileReadsAsTheSameWorld) {
  // Commas, "0.005", numbers spread over lines, LF line ends.
  const PopulationStore current = StartUpStore(11);
  const WorldReading strict = ReadWorld(current, Fixture("legacy_5x5.dpt"), "legacy_5x5.dpt");
  const WorldReading loose = ReadWorld(current, Fixture("loose_5x5.dpt"), "loose_5x5.dpt");
  ASSERT_TRUE(strict.world && loose.world);
  EXPECT_FALSE(loose.problem);
  // Both readings fall back on the same current store, so the stores are equal as a whole only if
  // each number that was written differently reads as the same value.
  EXPECT_EQ(*loose.world, *strict.world);
}

// Gives the current store named strategies in entries 7 to 12 and reads a file whose names end at
// 6. Entries 0 to 6 come from the file, entry 7 loses its name, and entries 8 to 12 are untouched.
TEST(WorldLoad, FewerNamedStrategiesLeaveTheLaterEntriesAsTheyWere) {
  PopulationStore saved = CreatedWorld(11, {3, 3, 1, 1});  // built-in library: named entries end at 6
  saved.library.entries[2].irregular0 = 1;
  PopulationStore current = StartUpStore(11);
  for (int k = 7; k <= 12; ++k) {
    current.library.entries[k] = current.library.entries[3];
    current.library.entries[k].name = "mine " + std::to_string(k);
    current.library.entries[k].irregular1 = 1;
  }
  const std::string text = WorldText(saved);
  EXPECT_NE(text.find(" 5 \r\nSin_Nombre\r\n"), std::string::npos);  // entry 7 after entry 6's colours
  const WorldReading reading = ReadWorld(current, text, "few.dpt");
  ASSERT_TRUE(reading.world);
  EXPECT_FALSE(reading.problem);
  const StrategyLibrary& lib = reading.world->library;
  for (int k = 0; k <= 6; ++k) EXPECT_EQ(lib.entries[k], saved.library.entries[k]) << k;
  // The file marks the end of its strategies with a nameless entry 7. Reading it clears the name
  // alone: the other fields, the irregular flag among them, stay the current store's.
  StrategyRecord entry7 = current.library.entries[7];
  entry7.name.clear();
  EXPECT_EQ(lib.entries[7], entry7);
  for (int k = 8; k <= 12; ++k) EXPECT_EQ(lib.entries[k], current.library.entries[k]) << k;
}

TEST(WorldLoad, DecodedIterationsAreHeldToTheBar) {
  struct Case {
    const char* word;
    int iterations;
  };
  // The tenths of the options word carry the iterations: .8 gives 8 and .1 gives 1. .9 is lowered
  // to 8, the top of the bar, and .01 is raised to 1, its bottom. A word without a fraction gives
  // 4 and is not raised to 1.
  const Case cases[] = {{" 48770.9", 8}, {" 48770.01", 1}, {" 48770.8", 8}, {" 48770.1", 1}, {" 48770", 4}};
  const std::string text = WorldText(CreatedWorld(11, {3, 3, 1, 1}));
  for (const Case& c : cases) {
    PopulationStore s = StartUpStore(11);
    ASSERT_TRUE(LoadWorldText(s, WithLine(text, 6, c.word), "w.dpt", kNoObservers).loaded) << c.word;
    EXPECT_EQ(s.settings.iterations, c.iterations) << c.word;
    // The number must reach the iterations in force and the next ones alike; if they differed, the
    // running world and the setting shown for the next would disagree.
    EXPECT_EQ(s.settings.nextIterations, c.iterations) << c.word;
  }
}

// Lines of a saved 6 x 6 world: 1-6 header, 7-16 player 1, 17-26 player 2, ...
struct Refusal {
  std::vector<std::pair<int, const char*>> lines;  // replaced lines
  int line;                                        // the line the message names
  const char* what;
};

// Puts bad lines into a good text and loads it over a store in which nothing is at its start-up
// value. The message must name the line and the reason, and the store must equal its copy from
// before, so a fault found late, at player 2 for example, may not leave the header applied.
TEST(WorldLoad, RefusedFileLeavesEverythingAsItWasAndSaysWhy) {
  const Refusal cases[] = {
      {{{1, " 4  6 "}}, 1, "WorldColumns is 4 but must lie in 5..2048"},
      {{{1, " 2049  6 "}}, 1, "WorldColumns is 2049 but must lie in 5..2048"},
      {{{1, " 6  2049 "}}, 1, "WorldRows is 2049 but must lie in 5..2048"},
      {{{1, " 6  x "}}, 1, "expected WorldRows, a number, but found \"x\""},
      {{{2, " 1 1 4 3 3 1 0 1E+39"}}, 2, "S2 is 1E+39, which does not fit a 32-bit float"},
      {{{2, " 1 1 4 3 3 1 0 -2E+09"}}, 2, "S2 is -2E+09 but must lie in -1E+09..1E+09"},
      {{{3, " 0 0 0 .005 40000 "}}, 3, "GameIndex is 40000, which does not fit a 16-bit field"},
      {{{4, " 66  2 "}}, 4, "NeighbourhoodCode in force is 66, which has bit 6 or 7 set"},
      {{{4, " 2  130 "}}, 4, "NeighbourhoodCode selected is 130, which has bit 6 or 7 set"},
      {{{4, " 2  4 "}}, 4, "NeighbourhoodCode selected is 4, which plays no neighbour slot"},
      {{{5, " 0  1  8 "}}, 5, "NeighbourCount is 8 but NeighbourhoodCode 2 plays 24 neighbours"},
      {{{5, " 0  0  24 "}}, 5, "RepeatReserve is 0 but must lie in 1..24"},
      {{{5, " 0  25  24 "}}, 5, "RepeatReserve is 25 but must lie in 1..24"},
      {{{4, " 1  1 "}, {5, " 0  5  4 "}}, 5, "RepeatReserve is 5 but must not exceed NeighbourCount 4"},
      {{{5, " 0  1  300 "}}, 5, "NeighbourCount is 300, which does not fit an 8-bit field"},
      {{{6, "-1"}}, 6, "OptionsWord is -1 but must lie in 0 <= w < 131072"},
      {{{6, " 131072"}}, 6, "OptionsWord is 131072 but must lie in 0 <= w < 131072"},
      {{{7, " 8 "}}, 7, "SearchByte of player 1 is 8, which plays with Depth 0"},
      {{{7, " 32 "}}, 7, "SearchByte of player 1 is 32, an anchor that can mutate into a player with Depth 0"},
      {{{7, " 256 "}}, 7, "SearchByte of player 1 is 256, which does not fit an 8-bit field"},
      {{{8, " 0  0  25 "}}, 8, "Ego 0 x1 of player 1 is 0 but must lie in 1..98"},
      {{{8, " 0  50  25 "}, {9, " 50  75  100 "}},
       9,
       "Ego 0 x2 of player 1 is 50 but must lie above x1 (50) and below 100"},
      {{{8, " 0  50  25 "}, {9, " 100  75  100 "}},
       9,
       "Ego 0 x2 of player 1 is 100 but must lie above x1 (50) and below 100"},
      {{{10, " 0  25  101 "}}, 10, "Ego 1 y1 of player 1 is 101 but must lie in 0..100"},
      {{{12, " 12929  0  0 "}}, 12, "SenValC of player 1 is 12929 but must hold two percentages 0..100"},
      {{{12, " -1  0  0 "}}, 12, "SenValC of player 1 is -1 but must hold two percentages 0..100"},
      {{{13, " 127 "}}, 13, "UncerCopy of player 1 is 127 but must hold two percentages 0..100 and the CopyLook bit"},
      {{{13, " 32768 "}}, 13, "UncerCopy of player 1 is 32768, which does not fit a 16-bit field"},
      {{{14, " 2147483648 "}}, 14, "NeighbourMask of player 1 is 2147483648, which does not fit a 32-bit field"},
      {{{15, " 256  0  0 "}}, 15, "FunctionColour of player 1 is 256, which does not fit an 8-bit field"},
      {{{17, " 1.5E+07 "}}, 17, "SearchByte of player 2 is 1.5E+07, which does not fit an 8-bit field"},
  };
  const std::string text = WorldText(CreatedWorld(11, {3, 3, 1, 1}));
  for (const Refusal& c : cases) {
    std::string bad = text;
    // WithLine replaces one line by one line, so the numbers of the others stay valid for the next
    // replacement and for the message.
    for (auto [line, replacement] : c.lines) bad = WithLine(bad, line, replacement);
    PopulationStore s = WorldWithEverythingSet();
    const PopulationStore before = s;
    const LoadOutcome outcome = LoadWorldText(s, bad, "bad.dpt", kNoObservers);
    EXPECT_FALSE(outcome.loaded) << c.what;
    ASSERT_TRUE(outcome.problem) << c.what;
    EXPECT_EQ(Describe(*outcome.problem),
              "bad.dpt:" + std::to_string(c.line) + ": " + c.what + "; the world was not loaded");
    EXPECT_TRUE(s == before) << c.what;
  }
}

// Cuts a good text after a whole number of lines. The message must name the line after the cut and
// the value due there, and the store must stay as it was, as it must for a file that cannot be
// opened.
TEST(WorldLoad, TruncatedOrEmptyFileIsRefused) {
  const std::string text = WorldText(CreatedWorld(11, {3, 3, 1, 1}));
  struct Case {
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {"", "e.dpt:1: the file ends where WorldColumns was expected; the world was not loaded"},
      {FirstLines(text, 20),
       "e.dpt:21: the file ends where Ego 1 x2 of player 2 was expected; the world was not loaded"},
      {FirstLines(text, 11),
       "e.dpt:12: the file ends where SenValC of player 1 was expected; the world was not loaded"},
  };
  for (const Case& c : cases) {
    PopulationStore s = WorldWithEverythingSet();
    const PopulationStore before = s;
    const LoadOutcome outcome = LoadWorldText(s, c.bytes, "e.dpt", kNoObservers);
    EXPECT_FALSE(outcome.loaded);
    ASSERT_TRUE(outcome.problem);
    EXPECT_EQ(Describe(*outcome.problem), c.message);
    EXPECT_TRUE(s == before);
  }
  PopulationStore s = StartUpStore(11);
  const PopulationStore before = s;
  const LoadOutcome fixture = LoadWorld(s, std::string(ZORLAN_TEST_DATA) + "/truncated_5x5.dpt", kNoObservers);
  EXPECT_FALSE(fixture.loaded);
  EXPECT_NE(fixture.problem->what.find("the file ends where"), std::string::npos);
  EXPECT_TRUE(s == before);
  const LoadOutcome missing = LoadWorld(s, "/no/such/world.dpt", kNoObservers);
  EXPECT_FALSE(missing.loaded);
  // Nothing has been read yet, so the message has no line number; the reason is the system's own
  // text for a missing file.
  EXPECT_EQ(Describe(*missing.problem),
            "/no/such/world.dpt: cannot be opened: No such file or directory; the world was not loaded");
}

// True when the text holds no control character a terminal would act on.
bool Inert(const std::string& text) {
  // The cast matters where char is signed: bytes from 0x80 up, such as the three of the ellipsis
  // in UTF-8, would be negative there and would count as control characters.
  return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// Hostile files: what their messages quote is escaped and cut after forty characters.
TEST(WorldLoad, HostileFilesAreRefusedWithTheirBytesShownSafely) {
  struct Case {
    const char* fixture;
    std::string message;
  };
  const std::string data = std::string(ZORLAN_TEST_DATA) + "/";
  // The long number is quoted with its first forty digits and an ellipsis. The noise case has an
  // empty message, which makes the loop check only how the message ends.
  const Case cases[] = {
      {"hostile_escapes.dpt",
       "hostile_escapes.dpt:2: expected T1, a number, but found \"\\x1b[31m<b>ALERT</b>\\x07\\x1b[0m\"; the world "
       "was not loaded"},
      {"hostile_long.dpt", "hostile_long.dpt:1: WorldColumns is " + std::string(40, '9') +
                               "…, which does not fit a 16-bit field; the world was not loaded"},
      {"hostile_noise.dpt", ""},
  };
  for (const Case& c : cases) {
    PopulationStore s = StartUpStore(11);
    const PopulationStore before = s;
    const LoadOutcome outcome = LoadWorld(s, data + c.fixture, kNoObservers);
    EXPECT_FALSE(outcome.loaded) << c.fixture;
    ASSERT_TRUE(outcome.problem) << c.fixture;
    const std::string message = Describe(*outcome.problem);
    // If this fails, the message itself holds control characters, so it is printed escaped; npos
    // lifts the limit of forty characters so that the whole of it is seen.
    EXPECT_TRUE(Inert(message)) << ShownInput(message, std::string::npos);
    if (c.message.empty())  // noise: one token of bytes, cut
      EXPECT_NE(message.find("…\"; the world was not loaded"), std::string::npos) << ShownInput(message, std::string::npos);
    else
      EXPECT_EQ(message, data + c.message);
    // The length of the data directory depends on where the tests are built, so the limit applies
    // to what the message adds to it.
    EXPECT_LT(message.size(), data.size() + 250) << c.fixture;
    EXPECT_TRUE(s == before) << c.fixture;
  }
}

// Lines of a saved 6 x 6 world after the 36 players (lines 7..366): 367 empty,
// 368 "[Estrategias]", 369 empty, 370.. the strategies, thirteen lines each.
constexpr int kStrategiesLine = 368;
// Line n of strategy k, both counted from 0, is kFirstStrategy + 13 * k + n. For strategy 4 and n
// = 3 that is 370 + 52 + 3 = 425.
constexpr int kFirstStrategy = 370;

// From the strategies on, a fault no longer refuses the file: the world loads, a problem is
// reported, and the library stays the current store's as a whole, including entries whose lines
// were read without fault before the bad one.
TEST(WorldLoad, BadStrategySectionKeepsTheLibraryAndSaysSo) {
  struct Case {
    std::function<std::string(const std::string&)> edit;
    const char* message;
  };
  const Case cases[] = {
      {[](const std::string& t) { return FirstLines(t, 366); },
       "p.dpt:367: the file ends where the empty line after the players was expected; the strategies were left as "
       "they were"},
      {[](const std::string& t) { return WithLine(t, kStrategiesLine, ""); },
       "p.dpt:368: found an empty line where the line \"[Estrategias]\" was expected; the strategies were left as "
       "they were"},
      {[](const std::string& t) { return WithLine(t, kStrategiesLine, "[Strategies]"); },
       "p.dpt:368: found \"[Strategies]\" where the line \"[Estrategias]\" was expected; the strategies were left as "
       "they were"},
      {[](const std::string& t) { return WithLine(t, kFirstStrategy + 13 * 4 + 3, " 0  80  25 "); },
       "p.dpt:426: Ego 0 x2 of strategy 4 is 75 but must lie above x1 (80) and below 100; the strategies were left "
       "as they were"},
      {[](const std::string& t) { return WithLine(t, kFirstStrategy + 13 * 2 + 7, " 100  0  101 "); },
       "p.dpt:403: SenIP of strategy 2 is 101 but must lie in 0..100; the strategies were left as they were"},
      {[](const std::string& t) { return WithLine(t, kFirstStrategy + 13 * 3 + 1, " 2048 "); },
       "p.dpt:410: PortionWord of strategy 3 is 2048 but must be a share 0..1000 plus the Active bit 1024; the "
       "strategies "
       "were left as they were"},
      {[](const std::string& t) { return WithLine(t, kFirstStrategy + 13 * 1 + 9, " 0  0  1 "); },
       "p.dpt:392: CopyLook of strategy 1 is 1 but must be 0 or 16384; the strategies were left as they were"},
      {[](const std::string& t) { return FirstLines(t, kFirstStrategy + 13 * 5 + 4); },
       "p.dpt:440: the file ends where Ego 1 y0 of strategy 5 was expected; the strategies were left as they were"},
  };
  PopulationStore saved = CreatedWorld(11, {3, 3, 1, 1});
  // Strategy 1 differs from the current store's, so a library taken over in part would show in the
  // comparison below.
  saved.library.entries[1].name = "renamed";
  const std::string text = WorldText(saved);
  for (const Case& c : cases) {
    PopulationStore s = StartUpStore(11);
    // A flag on the current library shows that the file's irregular flags are not laid over
    // strategies that were kept.
    s.library.entries[3].irregular1 = 1;
    const StrategyLibrary library = s.library;
    const LoadOutcome outcome = LoadWorldText(s, c.edit(text), "p.dpt", kNoObservers);
    EXPECT_TRUE(outcome.loaded) << c.message;
    ASSERT_TRUE(outcome.problem) << c.message;
    EXPECT_EQ(Describe(*outcome.problem), c.message);
    EXPECT_EQ(s.library, library) << c.message;
    // One player is compared with the saved world to show that the file's players did arrive.
    EXPECT_EQ(s.genome[Current][7], saved.genome[Current][7]);
  }
}

// Cuts the saved text at its section names and joins the pieces in other arrangements: sections
// missing, unknown ones in between, one bad or cut short. A section takes effect as a whole or not
// at all, and a fault in one does not undo those read before it.
TEST(WorldLoad, SectionsRestoreEntrepreneursAndIrregularFlagsOnlyWhole) {
  PopulationStore saved = CreatedWorld(11, {3, 3, 1, 1});
  saved.genome[Current][5].irregularBits = 2;
  saved.library.entries[4].irregular0 = 1;
  const std::string text = WorldText(saved);
  // The pattern starts with the empty line before the section; adding 2 moves on to the bracket of
  // the name. The cuts below subtract it again, so each piece begins with its own empty line.
  const size_t lattice = text.find("\r\n[Empresarios]\r\n") + 2;
  const size_t irregular = text.find("\r\n[Irregulares]\r\n") + 2;
  struct Case {
    std::string bytes;
    bool entrepreneurs, irregulars;
    const char* message;  // or nothing
  };
  const std::string head = text.substr(0, lattice - 2);
  const std::string latticePart = text.substr(lattice - 2, irregular - lattice);
  // This piece runs to the end of the text, so it also carries the sections that come after the
  // irregular flags.
  const std::string irregularPart = text.substr(irregular - 2);
  const Case cases[] = {
      {text, true, true, nullptr},
      {head, false, false, nullptr},
      {head + irregularPart, false, true, nullptr},
      {head + "\r\n[Futuro]\r\n 1  2 \r\nmore\r\n" + latticePart + "\r\n[Otro]\r\nx\r\n" + irregularPart, true, true,
       nullptr},
      {head + "\r\n[Empresarios]\r\n 3  4  1  1 \r\n" + irregularPart, false, false,
       "the entrepreneur lattice makes a world of 8 x 6, not the file's 6 x 6; the rest of the file was not read"},
      {head + "\r\n[Empresarios]\r\n 2  3  1  1 \r\n", false, false,
       "EntrepreneurColumns is 2 but must lie in 3..1024; the rest of the file was not read"},
      {head + latticePart + WithLine(irregularPart, 4, " 4 "), true, false,
       "IrregularBits of player 26 is 4 but must lie in 0..3; the rest of the file was not read"},
      {head + latticePart + FirstLines(irregularPart, 4), true, false,
       "the file ends where the Irregular flags of strategy 0 was expected; the rest of the file was not read"},
      {head + "stray\r\n", false, false,
       "expected an empty line before a section, but found \"stray\"; the rest of the file was not read"},
  };
  for (const Case& c : cases) {
    PopulationStore current = StartUpStore(11);
    const WorldReading reading = ReadWorld(current, c.bytes, "s.dpt");
    ASSERT_TRUE(reading.world);
    const PopulationStore& w = *reading.world;
    EXPECT_EQ(w.lattice.fromLattice, c.entrepreneurs) << c.bytes.substr(head.size());
    EXPECT_EQ(w.worldLattice.has_value(), c.entrepreneurs);
    EXPECT_EQ(w.entrepreneurFlag[Current] == saved.entrepreneurFlag[Current], c.entrepreneurs);
    EXPECT_EQ(IsEntrepreneur(w, Current, 1), c.entrepreneurs);
    // With the bad flag at player 26, the 2 of player 5 had already been read by then. It must
    // still be 0 here, since the flags are applied only once the section is complete.
    EXPECT_EQ(w.genome[Current][5].irregularBits, c.irregulars ? 2 : 0);
    EXPECT_EQ(w.library.entries[4].irregular0, c.irregulars ? 1 : 0);
    if (c.message) {
      ASSERT_TRUE(reading.problem) << c.message;
      EXPECT_NE(Describe(*reading.problem).find(c.message), std::string::npos) << Describe(*reading.problem);
    } else {
      EXPECT_FALSE(reading.problem) << Describe(*reading.problem);
    }
  }
}

// A section given twice would let the second replace what the first gave: the second is
// refused where it begins, and the first stands.
TEST(WorldLoad, ASectionGivenTwiceIsRefusedAtTheSecond) {
  PopulationStore saved = CreatedWorld(11, {3, 3, 1, 1});
  saved.run.generationCounter = 40;
  const std::string text = WorldText(saved);
  // The search for the end starts after the section's own empty line; what it finds is the line
  // end before the next empty line. Taking 2 characters more includes that line end, so the copy
  // is a complete section.
  const size_t seed = text.find("\r\n[Semilla]\r\n"), end = text.find("\r\n\r\n", seed + 2);
  std::string twice = text + text.substr(seed, end - seed + 2);
  // rfind reaches the counter in the appended copy and leaves the first section at 40. The 8
  // characters are the two line ends and the four characters of the number with its blanks.
  twice.replace(twice.rfind("\r\n 40 \r\n"), 8, "\r\n 90 \r\n");
  // With N lines in the text, the copy's empty line is N + 1 and its name N + 2, the line the
  // message must give.
  const int second = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 2;
  PopulationStore s = StartUpStore(5);
  const LoadOutcome outcome = LoadWorldText(s, twice, "s.dpt", kNoObservers);
  ASSERT_TRUE(outcome.loaded);
  ASSERT_TRUE(outcome.problem);
  EXPECT_EQ(Describe(*outcome.problem), "s.dpt:" + std::to_string(second) +
                                            ": the section \"[Semilla]\" comes a second time; the rest of the file "
                                            "was not read");
  // The position from the first section still counts as taken, although a problem was reported
  // after it.
  EXPECT_TRUE(outcome.positioned);
  EXPECT_EQ(s.run.generationCounter, 40) << "the first section's run";
}

// Loads the same text with the run continued and with it ignored, and a text that ends before the
// position. The last two must leave the store's run alike, apart from the seeds, which are begun
// afresh.
TEST(WorldLoad, WindowsGoOnWithTheFilesRunAndTheRunnerMayStartItsOwn) {
  const std::string text = WorldText(WorldWithEverythingSet());
  const auto loaded = [&](FileRun run, const std::string& bytes) {
    PopulationStore s = StartUpStore(5);
    s.run.generationCounter = 7;
    // Seeds left over from an earlier run. Loading has to drop them in each case, or the loaded
    // world would be credited with a run it did not have.
    s.run.seeds = {3, 9u, {10, 11, 12, 13}};
    const LoadOutcome outcome = LoadWorldText(s, bytes, "run.dpt", kNoObservers, run);
    EXPECT_TRUE(outcome.loaded);
    EXPECT_FALSE(outcome.problem);
    // This holds under FileRun::Ignore as well: the outcome tells that the file has a whole
    // position, not that the store took it.
    EXPECT_EQ(outcome.positioned, bytes == text);
    return s;
  };
  const PopulationStore going = loaded(FileRun::Continue, text);
  EXPECT_EQ(going.random.fixedSeed, 4294967295u);
  EXPECT_EQ(going.run.generationCounter, 1234);
  EXPECT_EQ(going.parameters.coopCheckPeriod, 32767);
  EXPECT_TRUE(going.settings.options.indexChecks[2]) << "opening the simulation cleared it, the position set it";
  EXPECT_TRUE(going.settings.options.playOnly0or1);
  EXPECT_EQ(going.settings.recordMode, 1);
  EXPECT_EQ(going.cooperation.samples, WorldWithEverythingSet().cooperation.samples);
  // The first value is the generation at which the new run begins: 1234 from the file here, and 7,
  // the store's own counter, where the position is not taken.
  EXPECT_EQ(going.run.seeds, (RunSeeds{1234, std::nullopt, {}}));

  // The runner without --resume, and any file without the section, leave the run's state be.
  const std::string earlier = text.substr(0, text.find("\r\n[Semilla]\r\n"));
  for (const PopulationStore& own : {loaded(FileRun::Ignore, text), loaded(FileRun::Continue, earlier)}) {
    EXPECT_EQ(own.random.fixedSeed, 5u);
    EXPECT_EQ(own.run.generationCounter, 7);
    EXPECT_EQ(own.parameters.coopCheckPeriod, 10);
    EXPECT_FALSE(own.settings.options.indexChecks[2]);
    EXPECT_FALSE(own.settings.options.playOnly0or1);
    EXPECT_EQ(own.settings.recordMode, 0);
    EXPECT_EQ(own.cooperation.samples, CooperationStats{}.samples);
    EXPECT_EQ(own.run.seeds, (RunSeeds{7, std::nullopt, {}})) << "a loaded world begins a run of its own";
  }
}

// Spoils one line of the run position at a time. The store must keep its own seed and counter even
// when the bad line is the last of the section, while the players, entrepreneurs and flags read
// earlier stay loaded.
TEST(WorldLoad, RunPositionIsTakenOnlyWholeAndNothingElseIsLost) {
  PopulationStore saved = CreatedWorld(11, {3, 3, 1, 1});
  saved.genome[Current][5].irregularBits = 2;
  saved.run.generationCounter = 40;
  const std::string text = WorldText(saved);
  // Line numbers within the section: 1 its name, 2 FixedSeed, 3 GenerationCounter, 4 CoopCheckPeriod,
  // 5 the three settings, 6..15 the clients' samples, 16..25 the entrepreneurs', 26 the seed scheme.
  const size_t start = text.find("\r\n[Semilla]\r\n") + 2;
  // The line ends before the section, plus one, give the line of its name. Line n of the section
  // is therefore first + n - 1 in the file, used both for replacing and for the expected message.
  const int first = static_cast<int>(std::count(text.begin(), text.begin() + start, '\n')) + 1;
  struct Case {
    int line;  // within the section
    const char* replacement;
    int reported;  // the line the message names, within the section
    const char* what;
  };
  const Case cases[] = {
      {2, " 4294967296 ", 2, "FixedSeed is 4294967296 but must be a whole number in -1..4294967295"},
      {2, "-2 ", 2, "FixedSeed is -2 but must be a whole number in -1..4294967295"},
      {2, " 3.5 ", 2, "FixedSeed is 3.5 but must be a whole number in -1..4294967295"},
      {2, " clock ", 2, "expected FixedSeed, a number, but found \"clock\""},
      {3, "-1 ", 3, "GenerationCounter is -1 but must be a whole number in 0..2147483647"},
      {3, " 12.5 ", 3, "GenerationCounter is 12.5 but must be a whole number in 0..2147483647"},
      {4, " 40000 ", 4, "CoopCheckPeriod is 40000 but must be a whole number in 1..32767"},
      {4, " 0 ", 4, "CoopCheckPeriod is 0 but must be a whole number in 1..32767"},
      {4, "-10 ", 4, "CoopCheckPeriod is -10 but must be a whole number in 1..32767"},
      {5, " 2  0  0 ", 5, "\"Si Sen\" is 2 but must lie in 0..1"},
      {5, " 0  1  3 ", 5, "RecordMode is 3 but must lie in 0..1"},
      // A line short of a sample shifts the rest: the scheme's name comes one sample early.
      {6, " 0  0  0  0  0  0  0  0  0 ", 26,
       "expected cooperation sample 100 of the entrepreneurs, a number, but found \"\"splitmix64\"\""},
      {26, "\"sum \"", 26, "the seed scheme \"sum \" is none of \"sum\" and \"splitmix64\""},
      {26, "\"\"", 26, "the seed scheme \"\" is none of \"sum\" and \"splitmix64\""},
      {17, " 0  2E+09  0  0  0  0  0  0  0  0 ", 17,
       "cooperation sample 12 of the entrepreneurs is 2E+09 but must lie in -1E+09..1E+09"},
  };
  for (const Case& c : cases) {
    PopulationStore s = StartUpStore(5);
    const LoadOutcome outcome = LoadWorldText(s, WithLine(text, first + c.line - 1, c.replacement), "s.dpt", kNoObservers);
    ASSERT_TRUE(outcome.loaded) << c.what;
    EXPECT_FALSE(outcome.positioned) << c.what;
    ASSERT_TRUE(outcome.problem) << c.what;
    EXPECT_EQ(Describe(*outcome.problem), "s.dpt:" + std::to_string(first + c.reported - 1) + ": " + c.what +
                                              "; the rest of the file was not read");
    // The saved counter is 40, so 0 shows that nothing of the position was applied, although in
    // most cases the counter's line itself was good.
    EXPECT_EQ(s.run.generationCounter, 0) << "loaded as a file without the section";
    EXPECT_EQ(s.random.fixedSeed, 5u);
    EXPECT_EQ(s.genome[Current], saved.genome[Current]);
    EXPECT_EQ(s.entrepreneurFlag[Current], saved.entrepreneurFlag[Current]);
    EXPECT_EQ(s.genome[Current][5].irregularBits, 2);
  }
}

// Reads the two flags of the mode section in their good and bad forms. Either both are taken or
// neither is, and without them both are off, whatever the current world had.
TEST(WorldLoad, ModeIsTakenOnlyWholeAndAFileWithoutItPlaysByRoles) {
  PopulationStore saved = CreatedWorld(11, {3, 3, 1, 1});
  const std::string text = WorldText(saved);
  const size_t mode = text.find("\r\n[Modo]\r\n");
  ASSERT_NE(mode, std::string::npos);
  ASSERT_EQ(text.substr(mode), "\r\n[Modo]\r\n 0  0 \r\n") << "the last section";
  const std::string head = text.substr(0, mode);
  // Three lines on from the text before it: the empty line, the section's name, and the flags.
  const int line = static_cast<int>(std::count(head.begin(), head.end(), '\n')) + 3;  // the flags' line
  struct Case {
    std::string bytes;
    bool allPairs, selfPlay;
    const char* message;  // or nothing
    // When the file ends after the first flag, the second is looked for on the next line, so the
    // message is one line further down.
    int below = 0;        // lines below the flags' line the message names
  };
  const Case cases[] = {
      {head + "\r\n[Modo]\r\n 1  0 \r\n", true, false, nullptr},
      {head + "\r\n[Modo]\r\n 0  1 \r\n", false, true, nullptr},
      {head + "\r\n[Modo]\r\n 1  1 \r\n", true, true, nullptr},
      {head, false, false, nullptr},
      {head + "\r\n[Modo]\r\n 2  1 \r\n", false, false, "\"Every neighbour pair plays\" is 2 but must lie in 0..1"},
      {head + "\r\n[Modo]\r\n 1 -1 \r\n", false, false,
       "\"Players also play themselves\" is -1, which does not fit an 8-bit field"},
      {head + "\r\n[Modo]\r\n 1 \r\n", false, false,
       "the file ends where \"Players also play themselves\" was expected", 1},
      {head + "\r\n[Modo]\r\n on  off \r\n", false, false,
       "expected \"Every neighbour pair plays\", a number, but found \"on\""},
  };
  for (const Case& c : cases) {
    PopulationStore current = StartUpStore(11);
    // Both flags start on, so a false afterwards comes from the reading and not from a value left
    // alone.
    current.settings.options.allPairs = current.settings.options.selfPlay = true;
    const WorldReading reading = ReadWorld(current, c.bytes, "s.dpt");
    ASSERT_TRUE(reading.world);
    EXPECT_EQ(reading.world->settings.options.allPairs, c.allPairs) << c.bytes.substr(head.size());
    EXPECT_EQ(reading.world->settings.options.selfPlay, c.selfPlay) << c.bytes.substr(head.size());
    const auto& players = reading.world->genome[Current];
    // The comparison starts at entry 1 because entry 0 is not a player.
    EXPECT_TRUE(std::equal(players.begin() + 1, players.end(), saved.genome[Current].begin() + 1)) << "the world is loaded";
    if (c.message) {
      ASSERT_TRUE(reading.problem) << c.message;
      EXPECT_EQ(Describe(*reading.problem),
                "s.dpt:" + std::to_string(line + c.below) + ": " + c.message + "; the rest of the file was not read");
    } else {
      EXPECT_FALSE(reading.problem) << Describe(*reading.problem);
      // Saved again, the flags are written as they were read. A file without the section gets one
      // with both flags off, since the writer puts this section in even for the default mode.
      EXPECT_EQ(WorldText(*reading.world).substr(mode), c.bytes.size() > head.size() ? c.bytes.substr(mode)
                                                                                        : "\r\n[Modo]\r\n 0  0 \r\n");
    }
  }
}

// A rule's section read after `head` (and before `after`) into a world of that rule whose
// number differs: each case's check and number, or its refusal on the line it names.
struct RuleSectionCase {
  std::string tail;
  bool checked;
  float value;
  const char* message;  // or nothing
  int below = 0;        // lines below the check's line the message names
};
// The pointer to member picks the number that goes with the rule, so one loop serves the Fermi
// noise and the death-birth selection. A case that is refused must end with the rule unchecked and
// the number at its start-up value.
void ExpectRuleSections(const std::string& head, const std::string& after, TransitionRule rule,
                        float SimulationParameters::*value, const std::vector<RuleSectionCase>& cases) {
  const int line = static_cast<int>(std::count(head.begin(), head.end(), '\n')) + 3;  // the check's line
  for (const RuleSectionCase& c : cases) {
    SCOPED_TRACE(c.tail);
    PopulationStore s = StartUpStore(11);
    ChooseRule(s, rule);  // nothing of the current world's rule stays
    // 0.7 is expected by none of the cases, so a number left over from the current world is
    // noticed.
    s.parameters.*value = 0.7f;
    const LoadOutcome outcome = LoadWorldText(s, head + c.tail + after, "s.dpt", kNoObservers);
    ASSERT_TRUE(outcome.loaded);
    EXPECT_EQ(s.settings.options.ruleChecks[static_cast<int>(rule)], c.checked);
    // The check and the rule in force must agree: a section with the check at 0 keeps its number
    // but does not make the rule the one that plays.
    EXPECT_EQ(s.settings.transitionRule == rule, c.checked);
    EXPECT_EQ(s.parameters.*value, c.value);
    if (c.message) {
      ASSERT_TRUE(outcome.problem);
      EXPECT_EQ(Describe(*outcome.problem),
                "s.dpt:" + std::to_string(line + c.below) + ": " + c.message + "; the rest of the file was not read");
    } else {
      EXPECT_FALSE(outcome.problem) << Describe(*outcome.problem);
    }
  }
}

// The section appears only once the world differs from the start-up in this rule. The text before
// it is then joined with good, unchecked, longer, missing and bad sections.
TEST(WorldLoad, TheFermiRuleAndItsNoiseTravelInTheirOwnSection) {
  PopulationStore saved = CreatedWorld(11, {3, 3, 1, 1});
  const std::string plain = WorldText(saved);
  ASSERT_EQ(plain.find("[Fermi]"), std::string::npos) << "written only for a world that needs it";
  ChooseRule(saved, TransitionRule::kFermi);
  saved.parameters.noise = 0.25f;
  EncodeOptionsWord(saved);
  const std::string text = WorldText(saved);
  const size_t section = text.find("\r\n[Fermi]\r\n");
  ASSERT_NE(section, std::string::npos);
  // The number goes through ShortestText because the file's numbers are written without a leading
  // zero, as the -.1 in the messages below shows.
  EXPECT_EQ(text.substr(section), "\r\n[Fermi]\r\n 1 \r\n " + ShortestText(0.25f) + " \r\n");
  const std::string head = text.substr(0, section);
  // The check is on one line and the noise on the next, so faults in the noise are reported one
  // line below. A further line in the section is passed over without a problem.
  ExpectRuleSections(
      head, "", TransitionRule::kFermi, &SimulationParameters::noise,
      {{text.substr(section), true, 0.25f, nullptr},
       {"\r\n[Fermi]\r\n 0 \r\n 2 \r\n", false, 2, nullptr},
       {"\r\n[Fermi]\r\n 1 \r\n 0.5 \r\n a later program's line \r\n", true, 0.5f, nullptr},
       {"", false, kNoiseSetting.startUp, nullptr},
       {"\r\n[Fermi]\r\n 1 \r\n 0 \r\n", false, kNoiseSetting.startUp, "Noise is 0 but must be above 0 and finite", 1},
       {"\r\n[Fermi]\r\n 1 \r\n-0.1 \r\n", false, kNoiseSetting.startUp, "Noise is -.1 but must be above 0 and finite",
        1},
       {"\r\n[Fermi]\r\n 2 \r\n 0.1 \r\n", false, kNoiseSetting.startUp, "\"Fermi\" is 2 but must lie in 0..1"}});
}

// Works as for the Fermi rule, with one addition: this rule plays only with one-at-a-time
// updating, which has a section of its own, so the two are saved and read together.
TEST(WorldLoad, TheDeathBirthRuleAndItsSelectionTravelInTheirOwnSection) {
  PopulationStore saved = CreatedWorld(11, {3, 3, 1, 1});
  const std::string plain = WorldText(saved);
  ASSERT_EQ(plain.find("[Muerte-Nacimiento]"), std::string::npos) << "written only for a world that needs it";
  saved.parameters.selection = 0.05f;
  const std::string unchecked = WorldText(saved);
  ChooseRule(saved, TransitionRule::kDeathBirth);
  saved.settings.options.sequentialUpdating = true;  // the one updating the rule takes
  EncodeOptionsWord(saved);
  const std::string text = WorldText(saved);
  const std::string section = "\r\n[Muerte-Nacimiento]\r\n 1 \r\n " + ShortestText(0.05f) + " \r\n";
  const std::string updating = "\r\n[Secuencial]\r\n 1 \r\n";
  ASSERT_TRUE(text.ends_with(section + updating)) << text.substr(text.size() - 60);
  EXPECT_TRUE(unchecked.ends_with("\r\n[Muerte-Nacimiento]\r\n 0 \r\n " + ShortestText(0.05f) + " \r\n"))
      << "a selection other than the start-up's is kept with the rule unchecked";
  saved.parameters.noise = 0.5f;  // both rules' sections, Fermi's first
  EXPECT_TRUE(WorldText(saved).ends_with("\r\n[Fermi]\r\n 0 \r\n 0.5 \r\n" + section + updating));
  // Both sections are cut off, so each case supplies its own rule section and gets the updating
  // section back behind it.
  const std::string head = text.substr(0, text.size() - section.size() - updating.size());
  // The updating goes in after each case because a checked rule without it would bring a problem
  // of its own, which the good cases rule out. Selection takes both ends of 0..1, so 0 and 1 load,
  // unlike a noise of 0.
  ExpectRuleSections(head, updating, TransitionRule::kDeathBirth, &SimulationParameters::selection,
                     {{section, true, 0.05f, nullptr},
                      {"\r\n[Muerte-Nacimiento]\r\n 0 \r\n 0 \r\n", false, 0, nullptr},
                      {"\r\n[Muerte-Nacimiento]\r\n 1 \r\n 1 \r\n a later program's line \r\n", true, 1, nullptr},
                      {"", false, kSelectionSetting.startUp, nullptr},
                      {"\r\n[Muerte-Nacimiento]\r\n 1 \r\n 1.5 \r\n", false, kSelectionSetting.startUp,
                       "Selection is 1.5 but must be 0..1 and finite", 1},
                      {"\r\n[Muerte-Nacimiento]\r\n 1 \r\n-0.1 \r\n", false, kSelectionSetting.startUp,
                       "Selection is -.1 but must be 0..1 and finite", 1},
                      {"\r\n[Muerte-Nacimiento]\r\n 2 \r\n 0.1 \r\n", false, kSelectionSetting.startUp,
                       "\"Death\u2013birth\" is 2 but must lie in 0..1"}});
  // Without its updating the rule cannot run: the world loads updating one player at a time,
  // and says why.
  PopulationStore s = StartUpStore(11);
  // The problem here is a conflict between settings and not a bad line, so its message has no line
  // number. The rule wins: it stays with its selection, and the updating is switched on to suit
  // it.
  const LoadOutcome outcome = LoadWorldText(s, head + section, "d.dpt", kNoObservers);
  ASSERT_TRUE(outcome.loaded);
  ASSERT_TRUE(outcome.problem);
  EXPECT_EQ(Describe(*outcome.problem),
            "d.dpt: the rule \"Death\u2013birth\" updates one player at a time: it needs \"Players update one at a "
            "time in random order\"; the players update one at a time");
  EXPECT_TRUE(s.settings.options.sequentialUpdating);
  EXPECT_EQ(s.settings.transitionRule, TransitionRule::kDeathBirth);
  EXPECT_EQ(s.parameters.selection, 0.05f);
}

// Covers the section by itself under a rule that plays with either updating, then a file in which
// the updating contradicts its rule.
TEST(WorldLoad, UpdatingOneAtATimeTravelsInItsOwnSection) {
  PopulationStore saved = CreatedWorld(12, {3, 3, 1, 1});
  ChooseRule(saved, TransitionRule::kBestStrategy);
  EncodeOptionsWord(saved);
  const std::string plain = WorldText(saved);
  ASSERT_EQ(plain.find("[Secuencial]"), std::string::npos) << "written only when it is on";
  saved.settings.options.sequentialUpdating = true;
  const std::string text = WorldText(saved);
  // Comparing the complete text shows that switching the option on adds this section at the end
  // and changes nothing before it, the options word included.
  ASSERT_EQ(text, plain + "\r\n[Secuencial]\r\n 1 \r\n");
  struct Case {
    std::string tail;
    bool sequential;
    const char* message;  // or nothing
  };
  const Case cases[] = {
      {"\r\n[Secuencial]\r\n 1 \r\n", true, nullptr},
      {"\r\n[Secuencial]\r\n 1 \r\n a later program's line \r\n", true, nullptr},
      {"\r\n[Secuencial]\r\n 0 \r\n", false, nullptr},
      {"", false, nullptr},
      {"\r\n[Secuencial]\r\n 3 \r\n", false,
       "\"Players update one at a time in random order\" is 3 but must lie in 0..1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    PopulationStore s = StartUpStore(12);
    s.settings.options.sequentialUpdating = !c.sequential;  // nothing of the current world's stays
    const LoadOutcome outcome = LoadWorldText(s, plain + c.tail, "s.dpt", kNoObservers);
    ASSERT_TRUE(outcome.loaded);
    EXPECT_EQ(s.settings.options.sequentialUpdating, c.sequential);
    EXPECT_EQ(outcome.problem.has_value(), c.message != nullptr);
    if (c.message && outcome.problem) {
      EXPECT_NE(outcome.problem->what.find(c.message), std::string::npos);
    }
  }
  // Replicator Dynamics cannot take it: the world loads updating in lock-step, and says why.
  ChooseRule(saved, TransitionRule::kReplicatorDynamics);
  EncodeOptionsWord(saved);
  PopulationStore s = StartUpStore(12);
  // The opposite of the death-birth conflict in direction but not in principle: the rule is kept
  // again, and this time the updating is switched off to suit it.
  const LoadOutcome outcome = LoadWorldText(s, WorldText(saved), "r.dpt", kNoObservers);
  ASSERT_TRUE(outcome.loaded);
  ASSERT_TRUE(outcome.problem);
  EXPECT_EQ(Describe(*outcome.problem),
            "r.dpt: the rule \"Replicator Dynamics\" updates every player at once: it cannot take \"Players update "
            "one at a time in random order\"; the players update in lock-step");
  EXPECT_FALSE(s.settings.options.sequentialUpdating);
  EXPECT_EQ(s.settings.transitionRule, TransitionRule::kReplicatorDynamics);
}

}  // namespace
}  // namespace zorlan
