#include "engine/float_exp.h"

#include <cmath>
#include <limits>

namespace zorlan {

namespace {

constexpr float kLog2e = 1.44269504f;
// ln 2 split so that n * kLn2High is exact for every n the range below gives (|n| <= 150):
// kLn2High has 16 significant bits.
constexpr float kLn2High = 0.693145751953125f;
constexpr float kLn2Low = 1.42860677e-6f;
constexpr float kHighest = 88.7228394f;   // ln of the largest float
constexpr float kLowest = -103.972084f;   // ln of half the smallest subnormal

// e^r for |r| <= ln 2 / 2 by its Taylor series to r^7, whose remainder (below 2e-9 of the
// result) is far under a float's precision.
float ExpNearZero(float r) {
  float p = 1.0f / 5040.0f;
  p = p * r + 1.0f / 720.0f;
  p = p * r + 1.0f / 120.0f;
  p = p * r + 1.0f / 24.0f;
  p = p * r + 1.0f / 6.0f;
  p = p * r + 0.5f;
  p = p * r + 1.0f;
  return p * r + 1.0f;
}

}  // namespace

float FloatExp(float x) {
  if (std::isnan(x)) return x;
  if (x > kHighest) return std::numeric_limits<float>::infinity();
  if (x < kLowest) return 0.0f;
  // x = n ln 2 + r, |r| <= ln 2 / 2; then e^x = 2^n e^r, the scaling exact.
  const float n = std::floor(x * kLog2e + 0.5f);
  const float r = (x - n * kLn2High) - n * kLn2Low;
  return std::ldexp(ExpNearZero(r), static_cast<int>(n));
}

}  // namespace zorlan
