/*
 * Checks the text form of a strategy in both directions: StrategyFileText against stored fixtures,
 * ReadStrategyFile on good and broken input, and the save and load functions on a real path.
 * Reading yields either a StrategyFile or a FileProblem, so the tests ask which alternative is
 * held before they use it. The name travels beside the record, not inside it.
 */
#include "strategies/strategy_file.h"

#include <gtest/gtest.h>

#include "files/file_bytes.h"
#include "strategies/strategy_library.h"

namespace zorlan {
namespace {

std::string Fixture(const char* name) {
  // If the fixture cannot be read, std::get throws and the test fails at once instead of comparing
  // with empty text.
  return std::get<std::string>(ReadFileBytes(std::string(ZORLAN_TEST_DATA) + "/" + name));
}

StrategyRecord BuiltIn(int entry) {
  StrategyLibrary library;
  InitBuiltInLibrary(library);
  StrategyRecord r = library.entries[entry];
  // The name is emptied because a record read from a file is compared with this one, and its name
  // is returned separately.
  r.name.clear();
  return r;
}

TEST(StrategyFile, TomaYDacaIsWrittenAsTheTwelveLines) {
  EXPECT_EQ(StrategyFileText(BuiltIn(4), "Toma y Daca"), Fixture("toma_y_daca.est"));
}

TEST(StrategyFile, TomaYDacaReadsBack) {
  const auto read = ReadStrategyFile(Fixture("toma_y_daca.est"), "toma_y_daca.est");
  ASSERT_TRUE(std::holds_alternative<StrategyFile>(read));
  EXPECT_EQ(std::get<StrategyFile>(read).record, BuiltIn(4));
  EXPECT_EQ(std::get<StrategyFile>(read).name, "Toma y Daca");
}

TEST(StrategyFile, QuotedNameWithACommaAndAllFlagsReads) {
  const auto read = ReadStrategyFile(Fixture("quoted_name.est"), "quoted_name.est");
  ASSERT_TRUE(std::holds_alternative<StrategyFile>(read));
  const StrategyFile& f = std::get<StrategyFile>(read);
  EXPECT_EQ(f.name, "Justo, en Ultimátum");
  EXPECT_EQ(f.record.searchByte, 17);
  EXPECT_EQ(f.record.senIC, 0);
  EXPECT_EQ(f.record.valIC, 100);
  EXPECT_EQ(f.record.senIA, 100);
  EXPECT_EQ(f.record.uncerCi, 4);
  EXPECT_EQ(f.record.uncerEi, 100);
  EXPECT_EQ(f.record.copyLook, 16384);
  EXPECT_EQ(f.record.irregular0, 1);
  EXPECT_EQ(f.record.irregular1, 1);
  EXPECT_EQ(f.record.neighbourMask, 116777215);
  // Writing the values back must give the same bytes, which also covers the fields not checked one
  // by one above.
  EXPECT_EQ(StrategyFileText(f.record, f.name), Fixture("quoted_name.est"));
}

TEST(StrategyFile, EveryFieldAndEveryNameComesBack) {
  StrategyRecord r = BuiltIn(6);
  r.senIC = 0;
  r.valIC = 100;  // packed as 12800
  r.uncerCi = 7;
  r.uncerEi = 93;
  r.copyLook = 16384;
  r.irregular0 = 0;
  r.irregular1 = 1;
  r.neighbourMask = -5;
  r.colour = {0, 128, 255, 254, 1, 77};
  // These names strain the quoting: a comma, outer blanks that must not be trimmed, quotation
  // marks inside the name, and no name at all.
  for (const char* name :
       {"Justo en Ultimátum", "Coma, y más", "  blancos  ", "\"entre comillas\"", "", "Sin_Nombre"}) {
    const std::string text = StrategyFileText(r, name);
    const auto read = ReadStrategyFile(text, "r.est");
    ASSERT_TRUE(std::holds_alternative<StrategyFile>(read)) << name;
    EXPECT_EQ(std::get<StrategyFile>(read).record, r) << name;
    EXPECT_EQ(std::get<StrategyFile>(read).name, name);
  }
  // valIC is packed with senIC as 100 * 128 + 0 = 12800.
  EXPECT_NE(StrategyFileText(r, "x").find("\r\n 12800  "), std::string::npos);
  // The two irregular flags share one number: 0 and 1 give 2, so irregular1 carries the weight 2.
  // A negative number has its sign where others have a leading blank.
  EXPECT_NE(StrategyFileText(r, "x").find("\r\n 2 \r\n-5 \r\n"), std::string::npos);
  // The accented letter is written as the single byte E1, not as the two bytes it has in UTF-8.
  EXPECT_NE(StrategyFileText(r, "Coma, y más").find("\r\n\"Coma, y m\xE1s\"\r\n"), std::string::npos);
}

TEST(StrategyFile, RefusesAShortMalformedOrUnrunnableFile) {
  const std::string good = Fixture("toma_y_daca.est");
  // Replaces one line, counted from 1, and keeps its line break, so the line numbers in the
  // messages still match the file.
  auto withLine = [&](int line, const std::string& text) {
    size_t start = 0;
    for (int k = 1; k < line; ++k) start = good.find("\r\n", start) + 2;
    return good.substr(0, start) + text + good.substr(good.find("\r\n", start));
  };
  struct Case {
    std::string bytes;
    const char* message;
  };
  // Broken files come in three kinds: cut short, a field that is no number, and a number out of
  // range. The range may depend on an earlier line, as x2 does on x1, and exponents are evaluated
  // first: 250.5E+01 is 2505.
  const Case cases[] = {
      {good.substr(0, good.rfind("Toma")), "t.est:12: the file ends where the name of the strategy was expected"},
      {good.substr(0, 40), "t.est:4: the file ends where Ego 1 y1 of the strategy was expected"},
      {"", "t.est:1: the file ends where SearchByte of the strategy was expected"},
      {withLine(1, " 0 "), "t.est:1: SearchByte of the strategy is 0, which plays with Depth 0"},
      {withLine(1, " 300 "), "t.est:1: SearchByte of the strategy is 300, which does not fit an 8-bit field"},
      {withLine(3, " 25  75  100 "),
       "t.est:3: Ego 0 x2 of the strategy is 25 but must lie above x1 (25) and below 100"},
      {withLine(6, " 12900  12800  x "), "t.est:6: expected SenValP of the strategy, a number, but found \"x\""},
      {withLine(8, " 4 "), "t.est:8: IrregularBits of the strategy is 4 but must lie in 0..3"},
      {withLine(10, " 1  1  250.5E+01 "),
       "t.est:10: FunctionColour of the strategy is 250.5E+01, which does not fit an 8-bit field"},
  };
  for (const Case& c : cases) {
    const auto read = ReadStrategyFile(c.bytes, "t.est");
    ASSERT_TRUE(std::holds_alternative<FileProblem>(read)) << c.message;
    EXPECT_EQ(Describe(std::get<FileProblem>(read)), std::string(c.message) + "; the strategy was not loaded");
  }
}

TEST(StrategyFile, SavesAndLoadsOnPaths) {
  const auto path = std::filesystem::temp_directory_path() / "zorlan-strategy.est";
  // Saving returns something that tests as false on success.
  ASSERT_FALSE(SaveStrategyFile(path, BuiltIn(3), "UC"));
  const auto read = LoadStrategyFile(path);
  ASSERT_TRUE(std::holds_alternative<StrategyFile>(read));
  EXPECT_EQ(std::get<StrategyFile>(read).record, BuiltIn(3));
  // Removing the file cleans up and also sets up the next step, where the same path no longer
  // exists and loading must report a problem.
  std::filesystem::remove(path);
  const auto missing = LoadStrategyFile(path);
  ASSERT_TRUE(std::holds_alternative<FileProblem>(missing));
  EXPECT_NE(std::get<FileProblem>(missing).what.find("cannot be opened"), std::string::npos);
}

}  // namespace
}  // namespace zorlan
