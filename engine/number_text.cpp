/*
 * Renders numbers as text in two styles and holds the rounding helpers behind them. World-file
 * text goes through StrNumber or StrInteger, which put a sign position first; the Plain variants
 * only add a closing blank. Window text goes through ShortestText, with RoundDecimals ahead of it
 * when a fixed number of decimals is wanted. The functions share no state.
 */
#include "engine/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zorlan {

namespace {

// Casting an out-of-range double to int is undefined, so NaN becomes 0 and the ends are clamped
// first. Both int limits are exact as doubles, so the comparisons lose nothing.
int SaturatedInt(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (whole >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(whole);
}

std::string SignPosition(bool negative) { return negative ? "-" : " "; }

// The significant digits and decimal exponent of a magnitude rounded to 7 digits.
struct SevenDigits {
  std::string digits;  // seven digits, trailing zeros stripped (at least one digit)
  int exponent = 0;
};

// Lets to_chars do the rounding and takes its text apart: 1234.5 prints as "1.234500e+03", giving
// digits "12345" and exponent 3. The magnitude must be finite and not negative, since the slicing
// expects a digit first and the point second.
SevenDigits RoundToSevenDigits(double magnitude) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                 std::chars_format::scientific, 6).ptr;
  const std::string text(buffer, end);  // "d.ddddddE±xx"
  const size_t e = text.find('e');
  SevenDigits out;
  out.digits = text.substr(0, 1) + text.substr(2, e - 2);
  out.exponent = std::stoi(text.substr(e + 1));
  while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
  return out;
}

// |x| as a BASIC Print of a Single shows it, appended to `out`.
void AppendSingle(std::string& out, double magnitude) {
  if (magnitude == 0) { out += '0'; return; }
  if (!std::isfinite(magnitude)) { out += std::isnan(magnitude) ? "nan" : "inf"; return; }
  const SevenDigits d = RoundToSevenDigits(magnitude);
  const int count = static_cast<int>(d.digits.size());
  // The exponent is taken after rounding, so 9999999.6 has already become 1 with exponent 7 and
  // prints as "1E+07".
  if (d.exponent < -4 || d.exponent > 6) {
    out += d.digits[0];
    if (count > 1) out.append(".").append(d.digits, 1);
    const int e = std::abs(d.exponent);
    out += d.exponent < 0 ? "E-" : "E+";
    if (e < 10) out += '0';
    out += std::to_string(e);
  } else if (d.exponent < 0) {
    // 0.005 has digits "5" and exponent -3, so two zeros follow the point: ".005".
    out.append(".").append(-d.exponent - 1, '0').append(d.digits);
  } else if (const int whole = d.exponent + 1; count <= whole) {
    // 1200 has digits "12" and exponent 3, so two zeros restore the stripped places.
    out.append(d.digits).append(whole - count, '0');
  } else {
    // 12.5 has digits "125" and exponent 1, so the point goes after two digits.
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
  // The longest text is a sign, 39 whole digits, the point and 148 decimals, which fits.
  char buffer[256];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(x),
                                 std::chars_format::fixed, decimals).ptr;
  float rounded = x;
  std::from_chars(buffer, end, rounded);
  return rounded;
}

std::string ShortestText(float x) {
  if (x == 0) return "0";  // also -0
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed).ptr;
  return std::string(buffer, end);
}

// A small negative can round to -0, as -0.04 does at one decimal; ShortestText then gives "0"
// without a sign.
std::string RoundedText(float x, int decimals) { return ShortestText(RoundDecimals(x, decimals)); }

std::string StrNumber(double x) {
  std::string out = SignPosition(x < 0);
  AppendSingle(out, std::fabs(x));
  return out;
}

std::string PlainNumber(double x) { return StrNumber(x) + " "; }

std::string StrInteger(int64_t x) {
  // Negating in unsigned arithmetic also works for the lowest int64_t, whose magnitude does not
  // fit the signed type.
  const uint64_t magnitude = x < 0 ? 0 - static_cast<uint64_t>(x) : static_cast<uint64_t>(x);
  std::string out = SignPosition(x < 0);
  out += std::to_string(magnitude);
  return out;
}

std::string PlainInteger(int64_t x) { return StrInteger(x) + " "; }

}  // namespace zorlan
