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

// What a message quotes of its input: text as it is, control characters and bytes that are not
// UTF-8 as \xNN, forty characters at most.
TEST(TextEncoding, InputIsShownWithItsControlsEscapedAndCutAfterFortyCharacters) {
  struct Case {
    std::string input, shown;
  };
  const std::string forty(40, '4');
  const Case cases[] = {
      {"Toma y Daca ñandú €", "Toma y Daca ñandú €"},
      {"\x1b[31mred\x07", "\\x1b[31mred\\x07"},
      {std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
      {"\xC2\x9B" "2J \xC2\x85", "\\x9b2J \\x85"},                  // C1 controls written in UTF-8
      {"\xFF \xC3 \xE2\x80", "\\xff \\xc3 \\xe2\\x80"},          // bytes that are not UTF-8
      {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
      {forty, forty},
      {forty + "5", forty + "…"},
      {std::string(41, '\x1b'), [] {
         std::string escapes;
         for (int i = 0; i < 40; ++i) escapes += "\\x1b";
         return escapes + "…";
       }()},
      {std::string(20, 'x') + "ñ" + std::string(30, 'y'), std::string(20, 'x') + "ñ" + std::string(19, 'y') + "…"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownInput(c.input), c.shown) << c.input;
  EXPECT_EQ(ShownInput(forty + forty, std::string::npos), forty + forty);
  EXPECT_EQ(QuotedInput("\x07"), "\"\\x07\"");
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
