/*
 * Pins how numbers are rounded and written, both as plain decimals and in the world file's style.
 * The two styles differ in the leading zero, the sign column and the use of exponents, so the same
 * value appears in both tables with different texts.
 */
#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace zorlan {
namespace {

TEST(NumberText, IntFloorAndRoundHalfEven) {
  struct Case { float x; int floor, nearest; };
  // Floor goes down for negatives too (-0.5 gives -1), and halves go to the even neighbour (2.5
  // gives 2). Values outside the range of int stop at its ends, where a plain cast would be
  // undefined.
  const Case cases[] = {
      {2.7f, 2, 3},   {-0.5f, -1, 0}, {0.5f, 0, 0},   {1.5f, 1, 2},  {2.5f, 2, 2},
      {-1.5f, -2, -2}, {-2.0f, -2, -2}, {2.4999998f, 2, 2}, {1e10f, INT_MAX, INT_MAX},
      {-1e10f, INT_MIN, INT_MIN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntFloor(c.x), c.floor) << c.x;
    EXPECT_EQ(RoundHalfEven(c.x), c.nearest) << c.x;
  }
}

TEST(NumberText, RoundDecimalsRoundsTheExactValueTiesToEven) {
  struct Case { float x; int decimals; float expected; };
  // 0.3125 is exact in binary and therefore a true tie; 2.675f is not a tie, because the stored
  // value lies slightly below.
  const Case cases[] = {
      {0.3125f, 3, 0.312f},   // exact tie, to even
      {-0.3125f, 3, -0.312f},
      {0.375f, 2, 0.38f},     // exact tie, to even upwards
      {0.125f, 2, 0.12f},
      {2.5f, 0, 2.0f},
      {3.5f, 0, 4.0f},
      {1.0f / 3.0f, 3, 0.333f},
      {2.675f, 2, 2.67f},     // the float lies below 2.675
      {0.1235f, 3, 0.123f},   // below 0.1235
      {0.045f, 2, 0.05f},     // above 0.045
      {123.0f, 3, 123.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundDecimals(c.x, c.decimals), c.expected) << c.x << " to " << c.decimals;
}

TEST(NumberText, ShortestAndRoundedText) {
  struct Case { float x; std::string text; };
  // The shortest digits that read back as the same float, without an exponent; minus zero loses
  // its sign.
  const Case cases[] = {
      {0.5f, "0.5"}, {0.333f, "0.333"}, {1.0f, "1"}, {-0.25f, "-0.25"}, {1000000.0f, "1000000"},
      {0.1f, "0.1"}, {0.00001f, "0.00001"}, {-0.0f, "0"}, {48770.3984375f, "48770.4"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortestText(c.x), c.text) << c.x;
  EXPECT_EQ(RoundedText(0.3125f, 3), "0.312");
  EXPECT_EQ(RoundedText(2.0f / 3.0f, 3), "0.667");
  EXPECT_EQ(RoundedText(0.49999f, 2), "0.5");
}

TEST(NumberText, WorldFileRenderingsOfSingles) {
  struct Case { double x; std::string str; };
  // Seven significant digits, a space in place of a plus sign and no zero before the point.
  // Exponents from -4 to 6 stay fixed, judged after rounding.
  const Case cases[] = {
      {0.005f, " .005"},
      {48770.3984375, " 48770.4"},
      {0.00001f, " 1E-05"},
      {12345678.0f, " 1.234568E+07"},
      {-0.25f, "-.25"},
      {0.0, " 0"},
      {-0.0, " 0"},
      {1.0, " 1"},
      {100.0, " 100"},
      {0.1f, " .1"},
      {0.0001f, " .0001"},       // exponent -4: still fixed
      {1234567.0f, " 1234567"},  // exponent 6: still fixed
      {10000000.0f, " 1E+07"},
      {-1.5f, "-1.5"},
      {46722.3984375, " 46722.4"},
      {9999999.5, " 1E+07"},     // rounding to 7 digits carries into the exponent
      {0.000123456789, " .0001234568"},  // exponent -4 is fixed however many digits
      {0.0000123456789, " 1.234568E-05"},
      {3.4e38f, " 3.4E+38"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrNumber(c.x), c.str) << c.x;
    EXPECT_EQ(PlainNumber(c.x), c.str + " ") << c.x;
  }
}

TEST(NumberText, IntegerFieldsKeepEveryDigit) {
  EXPECT_EQ(PlainNumber(0), " 0 ");
  EXPECT_EQ(PlainNumber(int16_t{5}), " 5 ");
  EXPECT_EQ(PlainNumber(uint8_t{255}), " 255 ");
  // Written as a single, this would be cut to seven digits, 1.677722E+07.
  EXPECT_EQ(PlainNumber(int32_t{16777215}), " 16777215 ");
  EXPECT_EQ(PlainNumber(int32_t{116777215}), " 116777215 ");
  EXPECT_EQ(StrNumber(-3), "-3");
  // The magnitude of this value does not fit in int64_t, so it cannot simply be negated and
  // printed.
  EXPECT_EQ(StrNumber(INT64_MIN), "-9223372036854775808");
}

}  // namespace
}  // namespace zorlan
