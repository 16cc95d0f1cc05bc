/*
 * Converts numbers to integers and to text without depending on a locale or stream state. The
 * Shortest and Rounded forms go through exact decimals back to a float, while the Str and Plain
 * forms reserve a sign position and limit non-integers to seven digits. Integers take their own
 * path, which keeps every digit.
 */
#include "engine/number_text.h"

#include <cmath>
#include <limits>

#include "engine/float_text.h"

namespace zorlan {

namespace {

// Limits are tested before the cast because converting an out-of-range double to int is undefined;
// NaN becomes 0.
int SaturatedInt(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (whole >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(whole);
}

std::string SignPosition(bool negative) { return negative ? "-" : " "; }

// The significant digits and decimal exponent of a magnitude rounded to 7 digits.
struct SevenDigits {
  std::string digits;  // at most seven digits, no trailing zeros (at least one digit)
  int exponent = 0;
};

// Moves the exponent from the last digit to the first: 12.5 is 125 with exponent -1, which gives
// -1 + 3 - 1 = 1.
SevenDigits RoundToSevenDigits(double magnitude) {
  const DecimalNumber d = RoundedToSignificant(ExactDecimal(magnitude), 7);
  return {d.digits, d.exponent + static_cast<int>(d.digits.size()) - 1};
}

// |x| as a BASIC Print of a Single shows it, appended to `out`.
void AppendSingle(std::string& out, double magnitude) {
  if (magnitude == 0) { out += '0'; return; }
  if (!std::isfinite(magnitude)) { out += std::isnan(magnitude) ? "nan" : "inf"; return; }
  const SevenDigits d = RoundToSevenDigits(magnitude);
  const int count = static_cast<int>(d.digits.size());
  // Exponents -4 to 6 are written without an E: .0001 stays plain, while 0.00001 becomes 1E-05.
  if (d.exponent < -4 || d.exponent > 6) {
    out += d.digits[0];
    if (count > 1) out.append(".").append(d.digits, 1);
    const int e = std::abs(d.exponent);
    out += d.exponent < 0 ? "E-" : "E+";
    if (e < 10) out += '0';
    out += std::to_string(e);
  } else if (d.exponent < 0) {
    out.append(".").append(-d.exponent - 1, '0').append(d.digits);
  } else if (const int whole = d.exponent + 1; count <= whole) {
    // 1200 has digits 12 and exponent 3, so whole is 4 and two zeros are added.
    out.append(d.digits).append(whole - count, '0');
  } else {
    out.append(d.digits, 0, whole).append(".").append(d.digits, whole);
  }
}

}  // namespace

int IntFloor(float x) { return SaturatedInt(std::floor(static_cast<double>(x))); }

int RoundHalfEven(float x) { return SaturatedInt(std::nearbyint(static_cast<double>(x))); }

float RoundDecimals(float x, int decimals) {
  // A float's exact value has at most 149 decimals; more cannot change it.
  if (!std::isfinite(x) || decimals >= 149) return x;
  if (decimals < 0) decimals = 0;
  return FloatFrom(RoundedToDecimals(ExactDecimal(x), decimals)).value_or(x);
}

std::string ShortestText(float x) { return x == 0 ? "0" : ShortestFixedText(x); }  // also -0

std::string RoundedText(float x, int decimals) { return ShortestText(RoundDecimals(x, decimals)); }

// Negative zero is not below 0, so it gets the blank sign position.
std::string StrNumber(double x) {
  std::string out = SignPosition(x < 0);
  AppendSingle(out, std::fabs(x));
  return out;
}

std::string PlainNumber(double x) { return StrNumber(x) + " "; }

std::string StrInteger(int64_t x) {
  // Negating in unsigned arithmetic keeps the lowest int64_t from overflowing.
  const uint64_t magnitude = x < 0 ? 0 - static_cast<uint64_t>(x) : static_cast<uint64_t>(x);
  std::string out = SignPosition(x < 0);
  out += std::to_string(magnitude);
  return out;
}

std::string PlainInteger(int64_t x) { return StrInteger(x) + " "; }

std::string HexDigits(uint64_t value, int digits) {
  std::string out(static_cast<size_t>(digits), '0');
  // Stops once value is used up, leaving the zeros in front; digits beyond the width are dropped.
  for (int i = digits - 1; i >= 0 && value != 0; --i, value >>= 4)
    out[static_cast<size_t>(i)] = "0123456789abcdef"[value & 15];
  return out;
}

}  // namespace zorlan
