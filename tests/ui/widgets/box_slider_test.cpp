// What the windows' boxes take as a number.
#include <gtest/gtest.h>

#include <optional>

#include "ui/widgets/box_slider.h"

namespace zorlan::ui {
namespace {

// An empty `number` means that the text must be refused, not read as zero.
struct NumberCase {
  const char* text;
  std::optional<float> number;
};

TEST(ParseNumber, TakesFiniteDecimalsWithBlanksAroundThem) {
  // Among the refusals, 1e60 is well-formed but beyond a float's range of about 3.4e38.
  const NumberCase cases[] = {{"2.345", 2.345f}, {" 3 ", 3.0f},    {"+1", 1.0f},        {"-0.25", -0.25f},
                              {"1e3", 1000.0f},  {"7.", 7.0f},     {"", std::nullopt},  {"  ", std::nullopt},
                              {"abc", std::nullopt}, {"2,5", std::nullopt}, {"1 2", std::nullopt},
                              {"+-1", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
                              {"1e60", std::nullopt}, {"0x10", std::nullopt}};
  // Compared exactly, without a tolerance: "2.345" must give the very float that the literal
  // 2.345f gives.
  for (const NumberCase& c : cases) EXPECT_EQ(ParseNumber(c.text), c.number) << '"' << c.text << '"';
}

}  // namespace
}  // namespace zorlan::ui
