#pragma once
// Number texts shown by windows and written to files.
#include <concepts>
#include <cstdint>
#include <string>

namespace zorlan {

// Int(x): the floor, as every draw and index formula uses it. Saturates outside int's range.
int IntFloor(float x);
// Nearest integer, ties to even (the program's other float-to-integer conversions).
// Saturates outside int's range.
int RoundHalfEven(float x);
// x rounded to n decimals (exact value, ties to even), as the nearest float.
float RoundDecimals(float x, int decimals);
// Shortest decimal form: "0.5", "0.333", "1", "-0.25", "1000000".
std::string ShortestText(float x);
// RoundDecimals then ShortestText.
std::string RoundedText(float x, int decimals);
// World-file renderings of a single-precision value: at most 7 significant digits, ".005",
// "1E-05", "1.234568E+07". Plain: sign position, number, one blank. Str: sign position and
// number.
std::string PlainNumber(double x);
std::string StrNumber(double x);
// The same renderings of an integer field: every digit, never an E form (a NeighbourMask of
// 16777215 must not become 1.677722E+07).
std::string PlainInteger(int64_t x);
std::string StrInteger(int64_t x);
// The last `digits` hexadecimal digits of `value`, lower case, zeros in front: "00ff80".
std::string HexDigits(uint64_t value, int digits);
template <std::integral T>
std::string PlainNumber(T x) { return PlainInteger(static_cast<int64_t>(x)); }
template <std::integral T>
std::string StrNumber(T x) { return StrInteger(static_cast<int64_t>(x)); }

}  // namespace zorlan
