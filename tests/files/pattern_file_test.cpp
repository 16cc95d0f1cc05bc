/*
 * Reads pattern texts against a world of 2 rows and 3 columns and checks either the entries that
 * come back or the exact wording of the problem. The reader returns one or the other in a variant,
 * so the tests ask which it holds before they take it out. The store supplies both the world's
 * size and the library in which names and numbers are looked up.
 */
#include "files/pattern_file.h"

#include <gtest/gtest.h>

#include "engine/startup.h"

namespace zorlan {
namespace {

// The start-up store with a 2 x 3 world.
PopulationStore SmallWorld() {
  PopulationStore s = StartUpStore(11);
  // The size is set by hand and no world is created: the reader gets by with these numbers and the
  // library.
  s.worldRows = 2;
  s.worldColumns = 3;
  s.playerCount = 6;
  return s;
}

TEST(Pattern, CellsNameEntriesByNumberOrName) {
  const PopulationStore s = SmallWorld();
  // Spaces, tabs and commas part the cells, and the doubled comma in the last line adds no empty
  // cell. Comment and blank lines are not rows, so five lines give two rows.
  const char* text =
      "# cooperators around a defector\r\n"
      "\r\n"
      "3 UD, \"Toma y Daca\"\r\n"
      "   \t\r\n"
      "\"Justo en Ultimátum\"\t1,,5\n";
  const auto entries = ReadPattern(text, "p.txt", s);
  // The text after << is worked out only on failure; otherwise std::get would throw, as no problem
  // is held.
  ASSERT_TRUE(std::holds_alternative<std::vector<int>>(entries)) << Describe(std::get<FileProblem>(entries));
  // Element 0 stands before the first player; the cells follow row by row from element 1.
  EXPECT_EQ(std::get<std::vector<int>>(entries), (std::vector<int>{0, 3, 2, 4, 6, 1, 5}));
  // Lines may end in CR alone, as in world files.
  const auto classic = ReadPattern("# old Mac\r3 UD \"Toma y Daca\"\r\r6 1 5\r", "p.txt", s);
  ASSERT_TRUE(std::holds_alternative<std::vector<int>>(classic)) << Describe(std::get<FileProblem>(classic));
  EXPECT_EQ(std::get<std::vector<int>>(classic), (std::vector<int>{0, 3, 2, 4, 6, 1, 5}));
  // The file may be Windows-1252, as world files are.
  const auto latin = ReadPattern("1 1 1\n1 1 \"Justo en Ultim\xE1tum\"\n", "p.txt", s);
  ASSERT_TRUE(std::holds_alternative<std::vector<int>>(latin));
  // Byte E1 is á in Windows-1252 but is not valid UTF-8 before a t; the name still finds entry 6.
  EXPECT_EQ(std::get<std::vector<int>>(latin).back(), 6);
}

TEST(Pattern, RefusesWhatDoesNotFitTheWorldOrTheLibrary) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"3 3 3\n", "p.txt: the pattern holds 1 of the world's 2 rows"},
      {"3 3 3\n3 3\n", "p.txt:2: row 2 has 2 cells, but the world has 3 columns"},
      {"3 3 3 3\n3 3 3\n", "p.txt:1: row 1 has more cells than the world's 3 columns"},
      {"3 3 3\r3 3 3\r3 3 3\r", "p.txt:3: row 3 is one more than the world's 2 rows"},
      {"3 3 3\n3 3 3\n# more\n3 3 3\n", "p.txt:4: row 3 is one more than the world's 2 rows"},
      {"3 3 XX\n3 3 3\n", "p.txt:1: \"XX\" is neither an entry number nor the name of a strategy in the library"},
      {"3 3 \"3\"\n3 3 3\n", "p.txt:1: \"3\" is neither an entry number nor the name of a strategy in the library"},
      {"3 3 3\n3 7 3\n", "p.txt:2: entry 7 is not in the library, whose strategies are entries 0..6"},
      {"3 3 3\n3 123 3\n", "p.txt:2: entry 123 is not in the library, whose strategies are entries 0..6"},
      {"0 3 3\n3 3 3\n", "p.txt:1: entry 0 (\"Del mapa\") holds no strategy a player can take: its Depth is 0"},
      {"3 3 \"Toma y Daca\n3 3 3\n", "p.txt:1: a quoted name has no closing quote"},
      {"3 3 \"UD\"x\n3 3 3\n", "p.txt:1: a closing quote is followed by \"x\""},
      {"", "p.txt: the pattern holds 0 of the world's 2 rows"},
      {"3 3 \x1b[2J\n3 3 3\n",
       "p.txt:1: \"\\x1b[2J\" is neither an entry number nor the name of a strategy in the library"},
  };
  const PopulationStore s = SmallWorld();
  for (const Case& c : cases) {
    const auto entries = ReadPattern(c.text, "p.txt", s);
    ASSERT_TRUE(std::holds_alternative<FileProblem>(entries)) << c.text;
    EXPECT_EQ(Describe(std::get<FileProblem>(entries)), c.message);
  }
}

}  // namespace
}  // namespace zorlan
