#include "files/text_encoding.h"

#include <gtest/gtest.h>

namespace zorlan {
namespace {

struct Pair {
  const char* windows1252;
  const char* utf8;
};

// Characters of names as they are written and as the program holds them.
const Pair kPairs[] = {
    {"Justo en Ultim\xE1tum", "Justo en Ultimátum"},
    {"\x80 \x8A\x9F", "€ ŠŸ"},
    {"\xF1\xD1\xFC", "ñÑü"},
    {"plain", "plain"},
};

TEST(TextEncoding, NamesConvertBothWays) {
  for (const Pair& p : kPairs) {
    EXPECT_EQ(Windows1252ToUtf8(p.windows1252), p.utf8);
    EXPECT_EQ(Utf8ToWindows1252(p.utf8), p.windows1252);
  }
}

TEST(TextEncoding, EveryByteDecodesAndEncodesBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = Windows1252ToUtf8(all);
  EXPECT_TRUE(IsValidUtf8(utf8));
  EXPECT_EQ(Utf8ToWindows1252(utf8), all);
}

TEST(TextEncoding, CharactersWindows1252LacksBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToWindows1252("a中b😀"), "a?b?");
  EXPECT_EQ(Utf8ToWindows1252("bad \xC3 byte"), "bad ? byte");
}

TEST(TextEncoding, FileIsUtf8WhenValidElseWindows1252) {
  EXPECT_EQ(DecodeFileText("Ultim\xC3\xA1tum"), "Ultimátum");
  EXPECT_EQ(DecodeFileText("Ultim\xE1tum"), "Ultimátum");
  EXPECT_EQ(DecodeFileText("\xEF\xBB\xBF 5 "), " 5 ");
  // Overlong forms and surrogates are not UTF-8.
  EXPECT_EQ(DecodeFileText("\xC0\xAF"), "À¯");
  EXPECT_EQ(DecodeFileText("\xED\xA0\x80"), "í\u00A0€");
}

TEST(TextEncoding, WrittenTextReadsBackAsItWas) {
  struct Case {
    const char* text;
    const char* readBack;
  };
  // "Ã©" in Windows-1252 is the UTF-8 of "é": written so, it would come back as "é".
  const Case cases[] = {{"Ultimátum", "Ultimátum"}, {"Ã©", "Ã©"}, {"Ã© and 中", "Ã© and 中"}, {"a中", "a?"}};
  for (const Case& c : cases) {
    const std::string bytes = EncodeFileText(c.text);
    EXPECT_EQ(DecodeFileText(bytes), c.readBack) << c.text;
    EXPECT_EQ(EncodeFileText(c.readBack), bytes) << c.text;
  }
  EXPECT_EQ(EncodeFileText("Ultimátum"), "Ultim\xE1tum");
}

}  // namespace
}  // namespace zorlan
