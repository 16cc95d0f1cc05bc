// The program's own float texts against the standard library's on millions of floats: the
// same characters out, the same bits back in.
#include "engine/float_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace zorlan {
namespace {

std::string StandardText(float x, std::chars_format format) {
  char buffer[128];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, x, format).ptr);
}

template <class T>
std::optional<T> StandardRead(const std::string& s) {
  T value{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

template <class T>
bool SameBits(std::optional<T> a, std::optional<T> b) {
  using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
  return a.has_value() == b.has_value() && (!a || std::bit_cast<Bits>(*a) == std::bit_cast<Bits>(*b));
}

// Random bit patterns (every sign, exponent and subnormal), and runs of neighbours around
// each power of two and of ten, where the shortest digits are hardest to choose.
std::vector<uint32_t> FloatPatterns() {
  std::vector<uint32_t> out;
  std::mt19937 random(2024);
  for (int k = 0; k < 1500000; ++k) out.push_back(random());
  auto around = [&](float x) {
    const uint32_t bits = std::bit_cast<uint32_t>(x);
    for (uint32_t d = 0; d < 400; ++d) out.insert(out.end(), {bits + d, bits - d, bits + d + 0x80000000u});
  };
  for (int e = -149; e <= 127; ++e) around(std::ldexp(1.0f, e));
  for (int e = -45; e <= 38; ++e) around(static_cast<float>(std::pow(10.0, e)));
  for (uint32_t bits = 0; bits < 100000; ++bits) out.push_back(bits);  // the smallest subnormals
  return out;
}

TEST(FloatText, ShortestFormsAreTheStandardLibrarysAndReadBack) {
  int wrong = 0;
  for (const uint32_t bits : FloatPatterns()) {
    const float x = std::bit_cast<float>(bits);
    const std::string general = StandardText(x, std::chars_format::general);
    const std::string fixed = StandardText(x, std::chars_format::fixed);
    const bool same = ShortestGeneralText(x) == general && ShortestFixedText(x) == fixed &&
                      (!std::isfinite(x) || SameBits(ReadFloat(general), std::optional<float>(x)));
    if (!same && ++wrong <= 5) ADD_FAILURE() << std::hex << bits << ": " << general << " / " << fixed;
  }
  EXPECT_EQ(wrong, 0);
}

// Decimal texts of every shape: short and long, with and without a point and an exponent,
// beyond the ranges of float and double, and the exact midpoints between neighbouring floats
// with a digit more or less, where correct rounding is decided.
std::vector<std::string> DecimalTexts() {
  std::vector<std::string> out;
  std::mt19937_64 random(77);
  for (int k = 0; k < 1000000; ++k) {
    std::string s = random() % 4 == 0 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % (random() % 3 == 0 ? 60 : 12));
    const int point = static_cast<int>(random() % (digits + 2)) - 1;
    for (int d = 0; d < digits; ++d) {
      if (d == point) s += '.';
      s += static_cast<char>('0' + random() % 10);
    }
    if (random() % 2) {
      s += random() % 2 ? 'e' : 'E';
      if (random() % 2) s += '-';
      s += std::to_string(random() % (random() % 4 == 0 ? 400 : 50));
    }
    out.push_back(s);
  }
  for (int k = 0; k < 100000; ++k) {
    const float x = std::bit_cast<float>(static_cast<uint32_t>(random()) & 0x7f7fffffu);
    const double midpoint = (static_cast<double>(x) + std::nextafter(x, INFINITY)) / 2;  // exact
    char buffer[1200];
    std::string s(buffer, std::to_chars(buffer, buffer + sizeof buffer, midpoint, std::chars_format::fixed).ptr);
    out.push_back(s);
    out.push_back(s);
    out.back().append(s.find('.') == std::string::npos ? ".000000000001" : "000000000001");
    if (s.back() != '0') out.push_back(s.substr(0, s.size() - 1) + static_cast<char>(s.back() - 1) + "999");
  }
  return out;
}

TEST(FloatText, ReadingRoundsAsTheStandardLibraryDoes) {
  int wrong = 0;
  for (const std::string& s : DecimalTexts()) {
    const bool same = SameBits(ReadFloat(s), StandardRead<float>(s)) && SameBits(ReadDouble(s), StandardRead<double>(s));
    if (!same && ++wrong <= 5) ADD_FAILURE() << s;
  }
  EXPECT_EQ(wrong, 0);
}

TEST(FloatText, ReadingTakesTheWholeTextAsOneFiniteNumber) {
  for (const char* refused : {"", "-", ".", "-.", "+1", "1e", "1e+", "e5", " 1", "1 ", "1,5", "1.2.3", "0x10", "inf",
                              "-inf", "nan", "1e39", "3.4028236e38", "1e-46", "-7e-46", "1e99999999999999",
                              "1e-99999999999999"})
    EXPECT_FALSE(ReadFloat(refused).has_value()) << refused;
  EXPECT_EQ(ReadFloat(".5"), 0.5f);
  EXPECT_EQ(ReadFloat("5."), 5.0f);
  EXPECT_EQ(ReadFloat("3.40282347e38"), 3.40282347e38f);
  EXPECT_EQ(ReadFloat("8e-46"), std::ldexp(1.0f, -149));
  EXPECT_TRUE(std::signbit(*ReadFloat("-0")));
  EXPECT_EQ(ReadFloat("0e99999999999999"), 0.0f);
  EXPECT_EQ(ReadFloat("0." + std::string(5000, '0') + "1e5001"), 1.0f);
  EXPECT_EQ(ReadFloat("1" + std::string(5000, '0') + "e-5000"), 1.0f);
  EXPECT_EQ(ReadDouble("1e308"), 1e308);
  EXPECT_FALSE(ReadDouble("1e309").has_value());
}

// The fixed and significant-digit roundings of the world files and the windows, against the
// standard library's fixed and scientific texts with a precision.
TEST(FloatText, RoundingsMatchTheStandardLibrarysPrecisions) {
  std::mt19937 random(5);
  int wrong = 0;
  for (int k = 0; k < 300000; ++k) {
    const float x = std::bit_cast<float>(static_cast<uint32_t>(random() & 0xbf7fffffu));  // finite, |x| < 2^64
    const int decimals = static_cast<int>(random() % 12);
    char buffer[256];
    const std::string fixed(buffer, std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(x),
                                                  std::chars_format::fixed, decimals).ptr);
    const std::string scientific(buffer, std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(x),
                                                       std::chars_format::scientific, 6).ptr);
    const DecimalNumber seven = RoundedToSignificant(ExactDecimal(x), 7);
    const auto standardSeven = StandardRead<double>(scientific);
    const auto ownSeven = ReadDouble((seven.negative ? "-" : "") + (seven.digits.empty() ? "0" : seven.digits) + "e" +
                                     std::to_string(seven.exponent));
    const bool same = SameBits(FloatFrom(RoundedToDecimals(ExactDecimal(x), decimals)), StandardRead<float>(fixed)) &&
                      seven.digits.size() <= 7 && SameBits(ownSeven, standardSeven);
    if (!same && ++wrong <= 5) ADD_FAILURE() << fixed << " / " << scientific;
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace zorlan
