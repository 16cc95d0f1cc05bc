/*
 * Keeps a text colour that contrasts enough with its background and otherwise picks black or
 * white. Luminance takes each channel from a table filled on first use, which saves a pow call per
 * channel.
 */
#include "ui/widgets/readable_text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zorlan::ui {

namespace {

// An sRGB channel's linear light, for every 8-bit value.
const std::array<double, 256>& LinearChannels() {
  static const std::array<double, 256> linear = [] {
    std::array<double, 256> table{};
    for (int v = 0; v < 256; ++v) {
      const double c = v / 255.0;
      table[v] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return table;
  }();
  return linear;
}

double Luminance(QRgb c) {
  const auto& linear = LinearChannels();
  return 0.2126 * linear[qRed(c)] + 0.7152 * linear[qGreen(c)] + 0.0722 * linear[qBlue(c)];
}

}  // namespace

double ContrastRatio(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb ReadableOn(QRgb text, QRgb back) {
  if (ContrastRatio(text, back) >= kLeastTextContrast) return text;
  const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
  // On mid-grey (128, 128, 128) black reaches about 5.3 and white about 3.9, so black is taken.
  return ContrastRatio(black, back) >= ContrastRatio(white, back) ? black : white;
}

}  // namespace zorlan::ui
