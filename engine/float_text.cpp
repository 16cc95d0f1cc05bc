#include "engine/float_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <cstdint>

#include "engine/big_natural.h"

namespace zorlan {

namespace {

// A finite non-negative value as mantissa × 2^exponent.
struct BinaryNumber {
  uint64_t mantissa = 0;
  int exponent = 0;
  bool lowerGapHalved = false;  // a power of two: the float below is nearer than the one above
};

template <class T>
struct Format;
template <>
struct Format<float> {
  using Bits = uint32_t;
  static constexpr int kMantissaBits = 24;  // with the hidden bit
  static constexpr int kMinExponent = -149;  // of the last mantissa bit
  static constexpr int kMaxExponent = 104;
  static constexpr int kMaxDecimalExponent = 39;   // 10^39 > the largest float
  static constexpr int kMinDecimalExponent = -46;  // 10^-46 rounds to zero
  static constexpr int kExactDigits = 7;           // N < 10^7 < 2^24 is exact ...
  static constexpr int kExactPowerOfTen = 10;      // ... and so is 10^10
};
template <>
struct Format<double> {
  using Bits = uint64_t;
  static constexpr int kMantissaBits = 53;
  static constexpr int kMinExponent = -1074;
  static constexpr int kMaxExponent = 971;
  static constexpr int kMaxDecimalExponent = 309;
  static constexpr int kMinDecimalExponent = -325;
  static constexpr int kExactDigits = 15;
  static constexpr int kExactPowerOfTen = 22;
};

template <class T>
BinaryNumber Decompose(T x) {
  using F = Format<T>;
  typename F::Bits bits;
  std::memcpy(&bits, &x, sizeof bits);  // the WebAssembly build's library has no std::bit_cast
  constexpr int fractionBits = F::kMantissaBits - 1;
  const uint64_t fraction = bits & ((typename F::Bits{1} << fractionBits) - 1);
  const int biased = static_cast<int>((bits << 1) >> (fractionBits + 1));
  if (biased == 0) return {fraction, F::kMinExponent, false};
  return {fraction | (uint64_t{1} << fractionBits), F::kMinExponent + biased - 1, fraction == 0 && biased > 1};
}

// n × 2^exponent as decimal digits and the power of ten they are counted in.
DecimalNumber ExactOf(uint64_t n, int exponent) {
  BigNatural value(n);
  DecimalNumber out;
  if (exponent >= 0) {
    value.ShiftLeft(exponent);
  } else {
    value.MultiplyByPowerOfFive(-exponent);
    out.exponent = exponent;
  }
  if (!value.IsZero()) out.digits = value.Digits();
  return out;
}

uint64_t PowerOfTen(int n) {
  uint64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// One bound of a rounding interval: its leading decimal digits and whether any digit after
// them is non-zero.
struct LeadingDigits {
  uint64_t value = 0;
  bool more = false;
};

LeadingDigits Leading(const std::string& digits, size_t width, size_t kept) {
  LeadingDigits out;
  const size_t pad = width - digits.size();
  for (size_t i = 0; i < width; ++i) {
    const int d = i < pad ? 0 : digits[i - pad] - '0';
    if (i < kept)
      out.value = out.value * 10 + static_cast<uint64_t>(d);
    else if (d != 0)
      out.more = true;
  }
  return out;
}

// A float's rounding interval in decimal: its ends and the float itself written with the
// same number of digits (`width`, the high end's), of which the first `kept` settle every
// candidate exactly (a float needs at most 9 digits: 18 are plenty); `exponent` is the power
// of ten of the last of the `width` digits.
struct IntervalDigits {
  LeadingDigits low, middle, high;
  size_t width = 0, kept = 0;
  int exponent = 0;
};

constexpr size_t kSettlingDigits = 18;

// Any interval, through the exact decimal digits of its ends.
IntervalDigits WideIntervalDigits(uint64_t low, uint64_t middle, uint64_t high, int exponent) {
  const DecimalNumber l = ExactOf(low, exponent), m = ExactOf(middle, exponent), h = ExactOf(high, exponent);
  IntervalDigits d;
  d.width = h.digits.size();
  d.kept = std::min(d.width, kSettlingDigits);
  d.low = Leading(l.digits, d.width, d.kept);
  d.middle = Leading(m.digits, d.width, d.kept);
  d.high = Leading(h.digits, d.width, d.kept);
  d.exponent = m.exponent;
  return d;
}

// The same digits in 128-bit integers, for the floats whose ends n × 2^exponent (n < 2^27)
// fit in them once scaled to whole numbers: n × 2^exponent itself, or n × 5^-exponent
// counted in 10^exponent. That is every float from about 4e-6 up to 1e30, the numbers of a
// table, at a fraction of the cost.
using Wide = unsigned __int128;
constexpr int kMostShift = 100;      // 2^27 × 2^100 < 2^128
constexpr int kMostFivePower = 43;   // 2^27 × 5^43 < 2^128
constexpr int kMostWideDigits = 39;  // 2^128 < 10^39

template <int N>
constexpr std::array<Wide, N + 1> Powers(unsigned base) {
  std::array<Wide, N + 1> out{};
  out[0] = 1;
  for (int k = 1; k <= N; ++k) out[k] = out[k - 1] * base;
  return out;
}
constexpr auto kPowersOfFive = Powers<kMostFivePower>(5);
constexpr auto kPowersOfTen = Powers<kMostWideDigits - 1>(10);

LeadingDigits LeadingOf(Wide n, Wide unit) { return {static_cast<uint64_t>(n / unit), n % unit != 0}; }

std::optional<IntervalDigits> NarrowIntervalDigits(uint64_t low, uint64_t middle, uint64_t high, int exponent) {
  if (exponent > kMostShift || exponent < -kMostFivePower) return std::nullopt;
  const auto whole = [exponent](uint64_t n) {
    return exponent >= 0 ? Wide{n} << exponent : Wide{n} * kPowersOfFive[static_cast<size_t>(-exponent)];
  };
  const Wide l = whole(low), m = whole(middle), h = whole(high);
  IntervalDigits d;
  d.width = 1;
  while (d.width < kPowersOfTen.size() && h >= kPowersOfTen[d.width]) ++d.width;
  d.kept = std::min(d.width, kSettlingDigits);
  const Wide unit = kPowersOfTen[d.width - d.kept];
  d.low = LeadingOf(l, unit);
  d.middle = LeadingOf(m, unit);
  d.high = LeadingOf(h, unit);
  d.exponent = std::min(exponent, 0);
  return d;
}

// Trailing zeros moved into the exponent.
DecimalNumber WithoutTrailingZeros(DecimalNumber d) {
  const size_t last = d.digits.find_last_not_of('0');
  const size_t zeros = last == std::string::npos ? d.digits.size() : d.digits.size() - last - 1;
  d.digits.resize(d.digits.size() - zeros);
  d.exponent = d.digits.empty() ? 0 : d.exponent + static_cast<int>(zeros);
  return d;
}

// d rounded half to even after its first `keep` digits (keep may be zero or negative).
DecimalNumber RoundedAfter(DecimalNumber d, long keep) {
  const long length = static_cast<long>(d.digits.size());
  if (keep >= length) return WithoutTrailingZeros(std::move(d));
  const int dropped = static_cast<int>(length - std::max(keep, 0L));
  bool up = false;
  if (keep >= 0) {
    const char next = d.digits[static_cast<size_t>(keep)];
    const bool rest = d.digits.find_first_not_of('0', static_cast<size_t>(keep) + 1) != std::string::npos;
    const bool odd = keep > 0 && (d.digits[static_cast<size_t>(keep) - 1] - '0') % 2 == 1;
    up = next > '5' || (next == '5' && (rest || odd));
  }
  d.digits.resize(static_cast<size_t>(std::max(keep, 0L)));
  d.exponent += dropped;
  if (up) {
    size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i == 0)
      d.digits.insert(d.digits.begin(), '1');
    else
      ++d.digits[i - 1];
  }
  return WithoutTrailingZeros(std::move(d));
}

std::string SpecialText(float x) {
  const std::string sign = std::signbit(x) ? "-" : "";
  return sign + (std::isnan(x) ? "nan" : std::isinf(x) ? "inf" : "0");
}

// digits × 10^exponent written without an exponent, at least one digit before the point.
std::string PlainText(const DecimalNumber& d) {
  std::string out = d.negative ? "-" : "";
  if (d.digits.empty()) return out + "0";
  const long length = static_cast<long>(d.digits.size());
  const long whole = length + d.exponent;  // digits before the point
  if (d.exponent >= 0) return out + d.digits + std::string(static_cast<size_t>(d.exponent), '0');
  if (whole <= 0) return out + "0." + std::string(static_cast<size_t>(-whole), '0') + d.digits;
  return out + d.digits.substr(0, static_cast<size_t>(whole)) + "." + d.digits.substr(static_cast<size_t>(whole));
}

std::string ScientificText(const DecimalNumber& d) {
  std::string out = d.negative ? "-" : "";
  out += d.digits[0];
  if (d.digits.size() > 1) out.append(".").append(d.digits, 1);
  const int e = d.exponent + static_cast<int>(d.digits.size()) - 1;
  out += e < 0 ? "e-" : "e+";
  const std::string magnitude = std::to_string(std::abs(e));
  if (magnitude.size() < 2) out += '0';
  return out + magnitude;
}

// The correctly rounded magnitude of digits × 10^exponent: nothing on overflow, or when
// non-zero digits round to zero.
template <class T>
std::optional<T> MagnitudeOf(std::string digits, long exponent) {
  using F = Format<T>;
  if (digits.empty()) return T{0};
  // The exact midpoints between floats have fewer digits than this, so the digits beyond
  // can only tell which side of one the value lies: a single non-zero digit does that.
  constexpr size_t kMaxDigits = 800;
  if (digits.size() > kMaxDigits) {
    const bool more = digits.find_first_not_of('0', kMaxDigits) != std::string::npos;
    exponent += static_cast<long>(digits.size() - kMaxDigits);
    digits.resize(kMaxDigits);
    if (more) {
      digits += '1';
      --exponent;
    }
  }
  const long magnitude = exponent + static_cast<long>(digits.size());
  if (magnitude > F::kMaxDecimalExponent) return std::nullopt;
  if (magnitude < F::kMinDecimalExponent) return std::nullopt;
  const int e10 = static_cast<int>(exponent);
  if (static_cast<int>(digits.size()) <= F::kExactDigits && std::abs(e10) <= F::kExactPowerOfTen) {
    // Both operands exact: one correctly rounded operation.
    T n = 0, scale = 1;
    for (char c : digits) n = n * 10 + static_cast<T>(c - '0');
    for (int k = 0; k < std::abs(e10); ++k) scale *= 10;
    return e10 < 0 ? n / scale : n * scale;
  }
  BigNatural a = BigNatural::FromDigits(digits), b(1);
  if (e10 >= 0)
    a.MultiplyByPowerOfTen(e10);
  else
    b.MultiplyByPowerOfTen(-e10);
  // Scale so that the quotient q = a / b has kMantissaBits + 2 or + 3 bits.
  const int shift = F::kMantissaBits + 3 - (a.BitLength() - b.BitLength());
  if (shift > 0) a.ShiftLeft(shift); else b.ShiftLeft(-shift);
  constexpr int kTopBit = F::kMantissaBits + 4;
  b.ShiftLeft(kTopBit);
  uint64_t q = 0;
  for (int bit = kTopBit; bit >= 0; --bit, b.ShiftRightOne()) {
    if (Compare(a, b) >= 0) {
      a.Subtract(b);
      q |= uint64_t{1} << bit;
    }
  }
  const bool sticky = !a.IsZero();
  int bits = 0;
  for (uint64_t t = q; t != 0; t >>= 1) ++bits;
  // value = q × 2^-shift; keep kMantissaBits bits, fewer below the smallest exponent.
  int dropped = bits - F::kMantissaBits;
  int exponent2 = dropped - shift;
  if (exponent2 < F::kMinExponent) {
    dropped += F::kMinExponent - exponent2;
    exponent2 = F::kMinExponent;
  }
  dropped = std::min(dropped, bits + 1);
  const uint64_t kept = q >> dropped;  // dropped <= bits + 1 <= 58
  const uint64_t rest = q & ((uint64_t{1} << dropped) - 1);
  const uint64_t half = uint64_t{1} << (dropped - 1);
  uint64_t m = kept;
  if (rest > half || (rest == half && (sticky || (kept & 1) != 0))) ++m;
  if (m == uint64_t{1} << F::kMantissaBits) {
    m >>= 1;
    ++exponent2;
  }
  if (exponent2 > F::kMaxExponent || m == 0) return std::nullopt;
  return std::ldexp(static_cast<T>(m), exponent2);
}

// The whole text as sign, digits and exponent.
std::optional<DecimalNumber> Parse(std::string_view t) {
  DecimalNumber out;
  size_t i = 0;
  if (i < t.size() && t[i] == '-') {
    out.negative = true;
    ++i;
  }
  auto isDigit = [&](size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
  size_t digitCount = 0;
  long pointShift = 0;
  for (; isDigit(i); ++i, ++digitCount) out.digits += t[i];
  if (i < t.size() && t[i] == '.') {
    for (++i; isDigit(i); ++i, ++digitCount) {
      out.digits += t[i];
      --pointShift;
    }
  }
  if (digitCount == 0) return std::nullopt;
  long exponent = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (!isDigit(i)) return std::nullopt;
    for (; isDigit(i); ++i) exponent = std::min(exponent * 10 + (t[i] - '0'), 100000000L);
    if (negative) exponent = -exponent;
  }
  if (i != t.size()) return std::nullopt;
  const size_t first = out.digits.find_first_not_of('0');
  out.digits.erase(0, first == std::string::npos ? out.digits.size() : first);
  out.exponent = static_cast<int>(std::clamp(exponent + pointShift, -200000000L, 200000000L));
  return WithoutTrailingZeros(std::move(out));
}

template <class T>
std::optional<T> Read(std::string_view text) {
  const auto d = Parse(text);
  if (!d) return std::nullopt;
  const auto magnitude = MagnitudeOf<T>(d->digits, d->exponent);
  if (!magnitude) return std::nullopt;
  return d->negative ? -*magnitude : *magnitude;
}

}  // namespace

DecimalNumber ExactDecimal(double x) {
  const BinaryNumber b = Decompose(std::fabs(x));
  DecimalNumber out = WithoutTrailingZeros(ExactOf(b.mantissa, b.exponent));
  out.negative = std::signbit(x);
  return out;
}

DecimalNumber ShortestDecimal(float x) {
  DecimalNumber out;
  out.negative = std::signbit(x);
  if (x == 0) return out;
  const BinaryNumber b = Decompose(std::fabs(x));
  // x and the two ends of the interval that reads back as x, in quarters of the last bit.
  const uint64_t middle = 4 * b.mantissa;
  const uint64_t low = middle - (b.lowerGapHalved ? 1 : 2), high = middle + 2;
  const std::optional<IntervalDigits> narrow = NarrowIntervalDigits(low, middle, high, b.exponent - 2);
  const IntervalDigits d = narrow ? *narrow : WideIntervalDigits(low, middle, high, b.exponent - 2);
  const LeadingDigits &lo = d.low, &hi = d.high, &at = d.middle;
  const bool endsRead = b.mantissa % 2 == 0;  // an end ties, and ties read to the even mantissa
  auto inside = [&](uint64_t c) {
    const bool aboveLow = c > lo.value || (c == lo.value && !lo.more && endsRead);
    const bool belowHigh = c < hi.value || (c == hi.value && (hi.more || endsRead));
    return aboveLow && belowHigh;
  };
  int step = static_cast<int>(d.kept) - 1;
  for (; step > 0; --step) {
    const uint64_t unit = PowerOfTen(step);
    uint64_t c = hi.value / unit * unit;
    if (!inside(c) && c >= unit) c -= unit;
    if (inside(c)) break;
  }
  const uint64_t unit = PowerOfTen(step);
  const uint64_t below = at.value / unit * unit, above = below + unit;
  // Compare x with the midpoint of the two candidates.
  const uint64_t twice = 2 * at.value, sum = below + above;
  const bool nearerBelow = twice < sum || (twice == sum && !at.more && (below / unit) % 2 == 0);
  const uint64_t chosen = (nearerBelow && inside(below)) || !inside(above) ? below : above;
  out.digits = std::to_string(chosen / unit);
  out.exponent = d.exponent + static_cast<int>(d.width - d.kept) + step;
  return WithoutTrailingZeros(std::move(out));
}

DecimalNumber RoundedToDecimals(DecimalNumber d, int decimals) {
  if (d.digits.empty()) return d;
  const long keep = static_cast<long>(d.digits.size()) + d.exponent + decimals;
  return RoundedAfter(std::move(d), keep);
}

DecimalNumber RoundedToSignificant(DecimalNumber d, int digits) { return RoundedAfter(std::move(d), digits); }

std::string ShortestFixedText(float x) {
  if (x == 0 || !std::isfinite(x)) return SpecialText(x);
  // From 2^23 up every float is a whole number, and all its fixed forms are equally long:
  // the nearest of them is the number itself.
  if (std::fabs(x) >= 8388608.0f) return PlainText(ExactDecimal(x));
  return PlainText(ShortestDecimal(x));
}

std::string ShortestGeneralText(float x) {
  if (x == 0 || !std::isfinite(x)) return SpecialText(x);
  const DecimalNumber d = ShortestDecimal(x);
  const int e = d.exponent + static_cast<int>(d.digits.size()) - 1;
  return e >= -4 && e < 6 ? PlainText(d) : ScientificText(d);
}

std::optional<float> FloatFrom(const DecimalNumber& d) {
  const auto magnitude = MagnitudeOf<float>(d.digits, d.exponent);
  if (!magnitude) return std::nullopt;
  return d.negative ? -*magnitude : *magnitude;
}

std::optional<float> ReadFloat(std::string_view text) { return Read<float>(text); }
std::optional<double> ReadDouble(std::string_view text) { return Read<double>(text); }

}  // namespace zorlan
