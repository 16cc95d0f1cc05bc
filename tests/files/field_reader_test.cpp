/*
 * Checks the reader that takes numbers, strings and whole lines one after another from a text. A
 * failed read returns no value and records an error with its message, its line and whether the
 * text had ended. From then on all reads fail and the first error stays, so a caller may test for
 * failure late. Strings and numbers treat line ends differently, which several tests examine where
 * one follows the other.
 */
#include "files/field_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace zorlan {
namespace {

// Stops at the first failed read, so a bad number leaves the result shorter than expected and the
// comparison fails.
std::vector<float> Floats(std::string_view text, int count) {
  FieldReader r(text);
  std::vector<float> out;
  for (int i = 0; i < count; ++i) {
    const auto v = r.Float("x");
    if (!v) break;
    out.push_back(*v);
  }
  return out;
}

TEST(FieldReader, NumbersAreSeparatedByBlanksCommasLineEndsAndSigns) {
  struct Case {
    const char* text;
    std::vector<float> numbers;
  };
  // A sign starts a new number, so .5-1.5+2 holds three, but a sign after E belongs to the
  // exponent. Carriage return, line feed and the pair of them all separate.
  const Case cases[] = {
      {" 1 1 4 3 3 1 0 1", {1, 1, 4, 3, 3, 1, 0, 1}},
      {" 0 0 0 .005 1 ", {0, 0, 0, 0.005f, 1}},
      {"0.005,-2\r\n\r\n 7", {0.005f, -2, 7}},
      {" .5-1.5+2", {0.5f, -1.5f, 2}},
      {" 1E-05 1.234568E+07 -3e2", {1e-05f, 1.234568e+07f, -300}},
      {"1\n2\r3\r\n4", {1, 2, 3, 4}},
      {"\t+8 ,9", {8, 9}},
  };
  for (const Case& c : cases) EXPECT_EQ(Floats(c.text, static_cast<int>(c.numbers.size())), c.numbers) << c.text;
}

TEST(FieldReader, FloatIsTheCorrectlyRoundedSingle) {
  // 48770.4 has no exact float; the nearest one is 48770.3984375. 16777217 lies midway between two
  // floats and goes to the even one, 16777216.
  EXPECT_EQ(Floats(" 48770.4", 1).at(0), 48770.3984375f);
  EXPECT_EQ(Floats(" 16777217", 1).at(0), 16777216.0f);
}

TEST(FieldReader, IntegerWithAFractionRoundsTiesToEven) {
  struct Case {
    const char* text;
    int32_t value;
  };
  const Case cases[] = {{"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"2.6", 3}, {"1E+02", 100}, {"255.4", 255}};
  for (const Case& c : cases) {
    FieldReader r(c.text);
    // The fallback -1 equals none of the expected values, so a failed read cannot pass.
    EXPECT_EQ(r.Integer("n", Width::I16).value_or(-1), c.value) << c.text;
  }
}

TEST(FieldReader, RefusesWhatDoesNotFitOrIsNoNumber) {
  struct Case {
    const char* text;
    Width width;
    bool asFloat;
    const char* message;
  };
  // The range is checked after rounding: 255.5 becomes 256 and no longer fits 8 bits. Messages
  // quote the number as it was written, so 1E+400 appears unchanged. A comma where a number should
  // begin is an error, not an empty field.
  const Case cases[] = {
      {" 300 ", Width::U8, false, "Count is 300, which does not fit an 8-bit field"},
      {" -1 ", Width::U8, false, "Count is -1, which does not fit an 8-bit field"},
      {" 255.5 ", Width::U8, false, "Count is 255.5, which does not fit an 8-bit field"},
      {" 32768 ", Width::I16, false, "Count is 32768, which does not fit a 16-bit field"},
      {" 2147483648 ", Width::I32, false, "Count is 2147483648, which does not fit a 32-bit field"},
      {" 1E+400 ", Width::I32, false, "Count is 1E+400, which does not fit a 32-bit field"},
      {" 1E+39 ", Width::I32, true, "Count is 1E+39, which does not fit a 32-bit float"},
      {" abc ", Width::I32, false, "expected Count, a number, but found \"abc\""},
      {" inf ", Width::I32, true, "expected Count, a number, but found \"inf\""},
      {" 1.2.3 ", Width::I32, true, "expected Count, a number, but found \"1.2.3\""},
      {" 5x", Width::I16, false, "expected Count, a number, but found \"5x\""},
      {" ,5", Width::I16, false, "expected Count, a number, but found \",\""},
      {" \r\n  ", Width::I16, false, "the file ends where Count was expected"},
  };
  for (const Case& c : cases) {
    FieldReader r(c.text);
    const bool read = c.asFloat ? r.Float("Count").has_value() : r.Integer("Count", c.width).has_value();
    EXPECT_FALSE(read) << c.text;
    EXPECT_EQ(r.Error().what, c.message) << c.text;
  }
}

TEST(FieldReader, ErrorNamesTheLineOfTheField) {
  FieldReader r(" 1  2 \r\n 3 \r\n\r\n 4  x ");
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(r.Integer("n", Width::I16));
  EXPECT_EQ(r.FieldLine(), 4);
  EXPECT_FALSE(r.Integer("n", Width::I16));
  EXPECT_EQ(r.Error().line, 4);
  EXPECT_FALSE(r.Error().endOfFile);
  // Nothing is read after a failure.
  EXPECT_FALSE(r.Integer("n", Width::I16));
  EXPECT_EQ(r.Error().what, "expected n, a number, but found \"x\"");
}

TEST(FieldReader, EndOfFileIsMarked) {
  FieldReader r(" 1 \r\n");
  ASSERT_TRUE(r.Integer("n", Width::I16));
  // Blanks and line ends alone count as the end.
  EXPECT_TRUE(r.AtEnd());
  EXPECT_FALSE(r.String("name"));
  EXPECT_TRUE(r.Error().endOfFile);
  EXPECT_EQ(r.Error().line, 2);
}

TEST(FieldReader, StringsTakeTheRestOfTheLineUpToAComma) {
  struct Case {
    const char* text;
    std::vector<std::string> strings;
  };
  // Unquoted text loses its leading blanks but keeps the trailing ones, and a blank line is an
  // empty string. Inside quotes, commas and line breaks are kept and a doubled quote stands for
  // one.
  const Case cases[] = {
      {"Toma y Daca\r\n", {"Toma y Daca"}},
      {"   leading skipped, trailing kept  \r\nnext", {"leading skipped", "trailing kept  ", "next"}},
      {"\r\n[Estrategias]\r\n\r\n", {"", "[Estrategias]", ""}},
      {"\"a, \"\"quoted\"\" name\"\r\nafter", {"a, \"quoted\" name", "after"}},
      {"\"two\r\nlines\"  ,x", {"two\r\nlines", "x"}},
      {"\"\"\r\n", {""}},
  };
  for (const Case& c : cases) {
    FieldReader r(c.text);
    std::vector<std::string> read;
    for (size_t i = 0; i < c.strings.size(); ++i) {
      const auto s = r.String("s");
      ASSERT_TRUE(s) << c.text << ": " << r.Error().what;
      read.push_back(s->text);
    }
    EXPECT_EQ(read, c.strings) << c.text;
  }
}

TEST(FieldReader, StringAfterNumbersStartsTheNextLine) {
  // The blank and the line end after the last number are skipped; otherwise the name would be read
  // as empty.
  FieldReader r(" 250  1  1 \r\nSin_Nombre\r\n");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(r.Integer("n", Width::U8));
  const auto s = r.String("name");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->text, "Sin_Nombre");
  EXPECT_FALSE(s->quoted);
}

TEST(FieldReader, RefusesBrokenQuotedStrings) {
  struct Case {
    const char* text;
    const char* message;
    int line;
  };
  // An unclosed quote is reported on the line where it opens, not where the text ends.
  const Case cases[] = {
      {"\"open\r\nno end", "the quoted s has no closing quote", 1},
      {"\r\n\"closed\" tail\r\n", "unexpected text after the closing quote of s", 2},
  };
  for (const Case& c : cases) {
    FieldReader r(c.text);
    // Reads up to the failure, since the second text begins with a blank line that is a valid
    // empty string.
    while (r.String("s")) {
    }
    EXPECT_EQ(r.Error().what, c.message) << c.text;
    EXPECT_EQ(r.Error().line, c.line) << c.text;
  }
}

TEST(FieldReader, LinesAndBlankLines) {
  FieldReader r("[Irregulares]\r\n  \r\n 1 ");
  EXPECT_FALSE(r.AtBlankLine());
  EXPECT_EQ(r.Line("l").value_or(""), "[Irregulares]");
  // A line of nothing but spaces counts as blank, yet Line returns its spaces unchanged.
  EXPECT_TRUE(r.AtBlankLine());
  EXPECT_FALSE(r.AtEnd());
  EXPECT_EQ(r.Line("l").value_or("x"), "  ");
  EXPECT_EQ(r.Integer("n", Width::U8).value_or(0), 1);
  EXPECT_TRUE(r.AtEnd());
}

TEST(FieldReader, RefuseStopsReadingWithTheGivenLine) {
  FieldReader r(" 7 \r\n 8 ");
  ASSERT_TRUE(r.Integer("n", Width::U8));
  // Lets a caller reject a value that was read correctly, naming the line itself. The 8 that
  // follows is a valid number but must no longer be returned.
  r.Refuse(1, "n 7 is too lucky");
  EXPECT_FALSE(r.Integer("n", Width::U8));
  EXPECT_EQ(r.Error().line, 1);
  EXPECT_EQ(r.Error().what, "n 7 is too lucky");
}

}  // namespace
}  // namespace zorlan
