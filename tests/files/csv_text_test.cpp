/*
 * Checks the text written for floats and strings in CSV files.
 */
#include "files/csv_text.h"

#include <gtest/gtest.h>

namespace zorlan {
namespace {

TEST(CsvText, FloatsAreTheShortestTextThatReadsBack) {
  struct Case {
    float x;
    const char* text;
  };
  // 0.0001 and 100000 stay plain, while 1e-05 and 1234567 take an exponent.
  const Case cases[] = {{0.5f, "0.5"},       {1.0f / 3, "0.33333334"}, {0, "0"},
                        {-2.25f, "-2.25"},   {100000, "100000"},       {1e-05f, "1e-05"},
                        {0.0001f, "0.0001"}, {123456.7f, "123456.7"},  {1234567, "1.234567e+06"}};
  for (const Case& c : cases) EXPECT_EQ(CsvFloat(c.x), c.text) << c.text;
}

TEST(CsvText, FieldsAreQuotedOnlyWhenTheyHoldAComma) {
  // Double quotes, line feeds and carriage returns also force quoting, and inner quotes are
  // doubled. Leading and trailing blanks do not.
  const std::pair<const char*, const char*> cases[] = {
      {"UD", "UD"},
      {"", ""},
      {" Justo en Ultimátum ", " Justo en Ultimátum "},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
  };
  for (const auto& [text, field] : cases) EXPECT_EQ(CsvField(text), field) << text;
}

}  // namespace
}  // namespace zorlan
