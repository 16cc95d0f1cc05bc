#include "engine/float_exp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <limits>

namespace zorlan {
namespace {

// Distance in units in the last place between two finite positive floats.
int64_t UlpsBetween(float a, float b) {
  int32_t ia, ib;
  std::memcpy(&ia, &a, 4);
  std::memcpy(&ib, &b, 4);
  return std::llabs(int64_t{ia} - int64_t{ib});
}

TEST(FloatExp, MatchesKnownValuesWithinTwoUlps) {
  // e^x to 17 digits, from the series by hand and tables of the constant.
  const struct {
    float x;
    double exact;
  } table[] = {
      {0.0f, 1.0},
      {1.0f, 2.7182818284590452},
      {-1.0f, 0.36787944117144233},
      {0.5f, 1.6487212707001282},
      {-0.1f, 0.90483741803595957},  // x is the float nearest -0.1: checked below against it
      {10.0f, 22026.465794806717},
      {-10.0f, 4.5399929762484852e-05},
      {20.0f, 485165195.40979028},
      {-20.0f, 2.0611536224385579e-09},
      {50.0f, 5.1847055285870725e+21},
      {-50.0f, 1.9287498479639178e-22},
      {88.0f, 1.6516362549940018e+38},
      {-87.0f, 1.6458114310822737e-38},
  };
  for (const auto& row : table) {
    // The table's x are whole or halves except -0.1, whose float lies 1.5e-9 from -0.1.
    const double exact = row.x == -0.1f ? row.exact * std::exp(static_cast<double>(row.x) + 0.1) : row.exact;
    EXPECT_LE(UlpsBetween(FloatExp(row.x), static_cast<float>(exact)), 2) << row.x;
  }
}

TEST(FloatExp, StaysWithinTwoUlpsOverTheWholeRange) {
  int64_t worst = 0;
  for (float x = -87.0f; x < 88.5f; x += 0.00731f) {
    worst = std::max(worst, UlpsBetween(FloatExp(x), static_cast<float>(std::exp(static_cast<double>(x)))));
  }
  EXPECT_LE(worst, 2);
}

TEST(FloatExp, OverflowsToInfinityUnderflowsToZeroAndPassesNan) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(FloatExp(89.0f), inf);
  EXPECT_EQ(FloatExp(inf), inf);
  EXPECT_EQ(FloatExp(-104.0f), 0.0f);
  EXPECT_EQ(FloatExp(-inf), 0.0f);
  EXPECT_GT(FloatExp(-100.0f), 0.0f);  // a subnormal
  EXPECT_LE(std::fabs(FloatExp(-100.0f) / static_cast<float>(std::exp(-100.0)) - 1.0f), 0.05f);
  EXPECT_TRUE(std::isnan(FloatExp(std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace
}  // namespace zorlan
