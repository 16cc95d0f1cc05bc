#pragma once
// Numbers on coloured cells: the text keeps its own colour (a player's bug colour, say) while it
// stands out from the cell's enough to be read; where the two are too close, it is drawn in
// black or white, whichever stands out more. "Enough" is a contrast ratio, the relative
// luminance of the lighter colour plus 0.05 over that of the darker plus 0.05, as the web's
// accessibility guidelines measure it: from 1 (the same colour) to 21 (black on white).
#include <QColor>

namespace zorlan::ui {

// The least ratio text keeps its own colour at: below it the two are too close to read the
// number, above it the text keeps the colour that tells something (a bug colour).
constexpr double kLeastTextContrast = 2.0;

double ContrastRatio(QRgb a, QRgb b);

QRgb ReadableOn(QRgb text, QRgb back);
inline QColor ReadableOn(const QColor& text, const QColor& back) {
  return QColor(ReadableOn(text.rgb(), back.rgb()));
}

}  // namespace zorlan::ui
