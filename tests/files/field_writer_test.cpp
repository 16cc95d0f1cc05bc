/*
 * Writes names and numbers as lines of text and reads them back with FieldReader, so writer and
 * reader are held to the same quoting rules. A name must come back unchanged, and the number on
 * the line after it must still be readable.
 */
#include "files/field_writer.h"

#include <gtest/gtest.h>

#include "files/field_reader.h"

namespace zorlan {
namespace {

TEST(FieldWriter, NamesAreQuotedOnlyWhenTheyWouldNotReadBackWhole) {
  struct Case {
    const char* name;
    const char* written;
  };
  const Case cases[] = {
      {"Toma y Daca", "Toma y Daca"},
      {"trailing  ", "trailing  "},
      {"in\"side", "in\"side"},
      {"", ""},
      {"a, b", "\"a, b\""},
      {" leading", "\" leading\""},
      {"\"quoted\"", "\"\"\"quoted\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"Sin_Nombre", "\"Sin_Nombre\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringFieldText(c.name), c.written) << c.name;
    TextLines lines;
    lines.Line(StringFieldText(c.name));
    lines.Line(" 1 ");
    FieldReader r(lines.Text());
    const auto read = r.String("name");
    ASSERT_TRUE(read) << c.name;
    EXPECT_EQ(read->text, c.name);
    // A name that took too little or too much of the text would leave the wrong thing here; a
    // failed read gives 0, which cannot pass for the expected 1.
    EXPECT_EQ(r.Integer("next", Width::U8).value_or(0), 1) << c.name;
  }
}

TEST(FieldWriter, LinesEndInCarriageReturnLineFeed) {
  TextLines lines;
  lines.Line(" 5 ", " 5 ");
  lines.Line();
  EXPECT_EQ(lines.Text(), " 5  5 \r\n\r\n");
}

}  // namespace
}  // namespace zorlan
