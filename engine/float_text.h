#pragma once
// Decimal text of floats written and read by the program's own code, so that every build
// (native or WebAssembly, whatever its C library and locale) gives the same characters: the
// forms std::to_chars writes, and reading that gives the correctly rounded value.
#include <optional>
#include <string>
#include <string_view>

namespace zorlan {

// ±digits × 10^exponent.
struct DecimalNumber {
  bool negative = false;
  std::string digits;  // no leading zeros; empty for zero
  int exponent = 0;
};

// The exact value of a finite x.
DecimalNumber ExactDecimal(double x);
// The fewest digits that read back as the finite x; of those, the nearest to x (ties to even).
DecimalNumber ShortestDecimal(float x);
// Rounded, ties to even, to a multiple of 10^-decimals, or to `digits` significant digits.
DecimalNumber RoundedToDecimals(DecimalNumber d, int decimals);
DecimalNumber RoundedToSignificant(DecimalNumber d, int digits);

// x as std::to_chars writes it in fixed and in general format, shortest form: "0.00001",
// "1e-05", "123456.7", "1.234567e+06", "-0", "inf", "nan".
std::string ShortestFixedText(float x);
std::string ShortestGeneralText(float x);

// The nearest float to d, ties to even; nothing when d overflows or is non-zero and rounds
// to zero.
std::optional<float> FloatFrom(const DecimalNumber& d);
// The whole of `text` read as a decimal number ("-1.5", ".5", "5.", "1e-05"; no "+", no
// blanks, no inf or nan), correctly rounded; nothing when it is not one or is out of range.
std::optional<float> ReadFloat(std::string_view text);
std::optional<double> ReadDouble(std::string_view text);

}  // namespace zorlan
