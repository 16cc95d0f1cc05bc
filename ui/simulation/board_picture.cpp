/*
 * Keeps the board as an image in which a cell can be recoloured without drawing text again. Reset
 * sizes the image and drops the old number data, DrawNumbers lets the caller paint the numbers
 * once and stores the pixels they touch, and PaintCell mixes two colours by those stored shares.
 * The calls must come in that order; after a Reset, cells painted before DrawNumbers have no
 * number. Rows and columns are not range-checked.
 */
#include "ui/simulation/board_picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zorlan::ui {

namespace {

// text * a + background * (255 - a), divided by 255 and rounded, two channels at a time.
QRgb Blend(QRgb text, QRgb background, uint a) {
  const uint b = 255 - a;
  // Red and blue lie 16 bits apart and each sum is at most 255 * 255 = 65025, so blue cannot carry
  // into red.
  uint redBlue = (text & 0xff00ff) * a + (background & 0xff00ff) * b;
  redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
  uint green = ((text >> 8) & 0xff) * a + ((background >> 8) & 0xff) * b;
  // Divides by 255 without a division: text 200 over background 100 at a = 128 sums to 38300, and
  // (38300 + 149 + 128) >> 8 = 150.
  green = ((green + (green >> 8) + 0x80) >> 8) & 0xff;
  return 0xff000000 | redBlue | (green << 8);
}

}  // namespace

void BoardPicture::Reset(int rows, int columns, QSize cell, qreal pixelRatio, int dpi, QRgb lines) {
  rows_ = rows;
  columns_ = columns;
  cell_ = cell;
  ratio_ = pixelRatio;
  // An inch is 0.0254 m, so 96 dpi becomes 3780.
  dotsPerMeter_ = static_cast<int>(std::lround(dpi / 0.0254));
  picture_ = QImage(ToPixels(QRect(0, 0, columns * cell.width(), rows * cell.height())).size(),
                    QImage::Format_RGB32);
  picture_.setDevicePixelRatio(pixelRatio);
  picture_.fill(lines);
  covered_.clear();
  cellStart_.assign(static_cast<size_t>(rows) * columns + 1, 0);
}

QRect BoardPicture::Cell(int row, int column) const {
  return QRect(column * cell_.width(), row * cell_.height(), cell_.width() - 1, cell_.height() - 1);
}

// Drawn into an alpha channel, each pixel's alpha is the share the text covers, whatever
// colour the number is painted in later.
void BoardPicture::DrawNumbers(const std::function<void(QPainter&)>& draw) {
  QImage coverage(picture_.size(), QImage::Format_Alpha8);
  coverage.setDevicePixelRatio(ratio_);
  coverage.setDotsPerMeterX(dotsPerMeter_);
  coverage.setDotsPerMeterY(dotsPerMeter_);
  coverage.fill(Qt::transparent);
  {
    QPainter painter(&coverage);
    painter.setPen(Qt::black);
    draw(painter);
  }
  KeepCoverage(coverage);
}

void BoardPicture::KeepCoverage(const QImage& coverage) {
  covered_.clear();
  const int stride = picture_.bytesPerLine() / 4;
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c) {
      // Cells are stored in the order PaintCell indexes them; a cell's pixels end where the next
      // cell's begin.
      cellStart_[r * columns_ + c] = static_cast<uint32_t>(covered_.size());
      const QRect pixels = ToPixels(Cell(r, c));
      for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
          if (const uchar share = coverage.constScanLine(y)[x])
            covered_.push_back({static_cast<uint32_t>(y * stride + x), share});
    }
  cellStart_.back() = static_cast<uint32_t>(covered_.size());
}

void BoardPicture::PaintCell(int row, int column, QRgb background, QRgb text) {
  const QRect pixels = ToPixels(Cell(row, column));
  auto* bits = reinterpret_cast<QRgb*>(picture_.bits());
  const int stride = picture_.bytesPerLine() / 4;
  // The fill erases the old number, and Blend gets the plain background, so repeated painting
  // leaves no residue.
  for (int y = pixels.top(); y <= pixels.bottom(); ++y)
    std::fill_n(bits + y * stride + pixels.left(), pixels.width(), background);
  const size_t at = static_cast<size_t>(row) * columns_ + column;
  for (uint32_t i = cellStart_[at]; i < cellStart_[at + 1]; ++i)
    bits[covered_[i].pixel] = Blend(text, background, covered_[i].share);
}

QRect BoardPicture::ToPixels(const QRect& logical) const {
  // Edges are scaled, not sizes, so neighbours neither overlap nor gap: at ratio 1.5 an edge at 5
  // rounds to 8, ending one rectangle at pixel 7 and starting the next at 8.
  const auto scaled = [this](int v) { return static_cast<int>(std::lround(v * ratio_)); };
  return QRect(QPoint(scaled(logical.left()), scaled(logical.top())),
               QPoint(scaled(logical.right() + 1) - 1, scaled(logical.bottom() + 1) - 1));
}

}  // namespace zorlan::ui
