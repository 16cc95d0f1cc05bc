// Numbers on coloured cells: their own colour where it stands out from the cell's, black or
// white where the two are too close.
#include <gtest/gtest.h>

#include "ui/widgets/readable_text.h"

namespace zorlan::ui {
namespace {

TEST(ReadableText, KeepsTheTextColourUnlessTooCloseToTheCells) {
  struct Case {
    QRgb text, back, shown;
  };
  const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
  const Case cases[] = {
      {qRgb(120, 55, 194), qRgb(120, 55, 194), white},  // the same colour, a dark one
      {qRgb(235, 58, 217), qRgb(235, 58, 217), black},  // the same colour, a light one
      {qRgb(40, 50, 60), qRgb(10, 20, 30), white},      // two dark ones
      {qRgb(255, 255, 0), qRgb(255, 255, 255), black},  // yellow on white
      {qRgb(250, 1, 1), white, qRgb(250, 1, 1)},        // red on white reads
      {white, qRgb(0, 0, 160), white},                  // white on dark blue reads
      {black, white, black},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadableOn(c.text, c.back), c.shown) << std::hex << c.text << " on " << c.back;
    EXPECT_GE(ContrastRatio(ReadableOn(c.text, c.back), c.back), kLeastTextContrast) << std::hex << c.text;
  }
  EXPECT_DOUBLE_EQ(ContrastRatio(black, white), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(white, white), 1.0);
}

}  // namespace
}  // namespace zorlan::ui
