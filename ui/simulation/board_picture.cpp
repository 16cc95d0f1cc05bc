/*
 * Keeps an image of the board in which one cell can be recoloured without drawing text. Reset
 * sizes the image and fills it with the line colour, DrawNumbers records which pixels the numbers
 * cover and how strongly, and PaintCell combines that record with two colours. The calls belong in
 * that order, because Reset drops the record and DrawNumbers leaves the image itself untouched.
 * Logical cell rectangles become device pixels in one place, so filling and recording agree on
 * each cell's pixels.
 */
#include "ui/simulation/board_picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zorlan::ui {

namespace {

// x / 255 rounded, for x up to 255 * 255: as exact as the division, in 16 bits.
inline uint16_t Divide255(uint32_t x) { return static_cast<uint16_t>((x + (x >> 8) + 0x80) >> 8); }

// text * a + background * (255 - a), divided by 255 and rounded, channel by channel, for every
// share: a loop the compiler turns into vector instructions.
void BlendShares(QRgb text, QRgb background, const uint8_t* __restrict shares, uint32_t count,
                 QRgb* __restrict blended) {
  // The two weights add up to 255, so a sum is at most 255 * 255, the range Divide255 accepts.
  // Text 0 on background 200 with share 64 gives 200 * 191 = 38200, which becomes 150.
  const uint32_t tr = qRed(text), tg = qGreen(text), tb = qBlue(text);
  const uint32_t br = qRed(background), bg = qGreen(background), bb = qBlue(background);
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t a = shares[i], b = 255 - a;
    blended[i] = 0xff000000u | uint32_t(Divide255(tr * a + br * b)) << 16 | uint32_t(Divide255(tg * a + bg * b)) << 8 |
                 Divide255(tb * a + bb * b);
  }
}

}  // namespace

void BoardPicture::Reset(int rows, int columns, QSize cell, qreal pixelRatio, int dpi, QRgb lines) {
  rows_ = rows;
  columns_ = columns;
  cell_ = cell;
  ratio_ = pixelRatio;
  // An inch is 0.0254 metres: 96 dots per inch become 3780 per metre.
  dotsPerMeter_ = static_cast<int>(std::lround(dpi / 0.0254));
  picture_ = QImage(ToPixels(QRect(0, 0, columns * cell.width(), rows * cell.height())).size(),
                    QImage::Format_RGB32);
  picture_.setDevicePixelRatio(pixelRatio);
  picture_.fill(lines);
  coveredPixels_.clear();
  coveredShares_.clear();
  // With all starts at 0 each cell has no covered pixels, so PaintCell before DrawNumbers is a
  // plain fill.
  cellStart_.assign(static_cast<size_t>(rows) * columns + 1, 0);
}

QRect BoardPicture::Cell(int row, int column) const {
  return QRect(column * cell_.width(), row * cell_.height(), cell_.width() - 1, cell_.height() - 1);
}

// Drawn into an alpha channel, each pixel's alpha is the share the text covers, whatever
// colour the number is painted in later.
void BoardPicture::DrawNumbers(const std::function<void(QPainter&)>& draw) {
  // The same size as the picture, so a pixel has the same x and y in both. The resolution is set
  // before the painter opens, so that fonts sized in points come out as on the screen.
  QImage coverage(picture_.size(), QImage::Format_Alpha8);
  coverage.setDevicePixelRatio(ratio_);
  coverage.setDotsPerMeterX(dotsPerMeter_);
  coverage.setDotsPerMeterY(dotsPerMeter_);
  coverage.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter painter(&coverage);
    painter.setPen(Qt::black);
    draw(painter);
  }
  KeepCoverage(coverage);
}

void BoardPicture::KeepCoverage(const QImage& coverage) {
  coveredPixels_.clear();
  coveredShares_.clear();
  size_t most = 0;
  // Counted in pixels: RGB32 takes four bytes for each. PaintCell uses the same stride, so the
  // stored offsets fit.
  const int stride = picture_.bytesPerLine() / 4;
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c) {
      const size_t first = coveredPixels_.size();
      cellStart_[r * columns_ + c] = static_cast<uint32_t>(first);
      // Only the cell's fill is scanned, so text reaching over the grid lines is dropped and
      // recolouring leaves the lines alone.
      const QRect pixels = ToPixels(Cell(r, c));
      for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
          if (const uchar share = coverage.constScanLine(y)[x]) {
            coveredPixels_.push_back(static_cast<uint32_t>(y * stride + x));
            coveredShares_.push_back(share);
          }
      most = std::max(most, coveredPixels_.size() - first);
    }
  // The extra last entry lets PaintCell get any cell's count as the next start minus its own, the
  // last cell included.
  cellStart_.back() = static_cast<uint32_t>(coveredPixels_.size());
  blended_.resize(most);
}

void BoardPicture::PaintCell(int row, int column, QRgb background, QRgb text) {
  const QRect pixels = ToPixels(Cell(row, column));
  auto* bits = reinterpret_cast<QRgb*>(picture_.bits());
  const int stride = picture_.bytesPerLine() / 4;
  for (int y = pixels.top(); y <= pixels.bottom(); ++y)
    std::fill_n(bits + y * stride + pixels.left(), pixels.width(), background);
  const size_t at = static_cast<size_t>(row) * columns_ + column;
  const uint32_t first = cellStart_[at], count = cellStart_[at + 1] - first;
  BlendShares(text, background, coveredShares_.data() + first, count, blended_.data());
  const uint32_t* covered = coveredPixels_.data() + first;
  for (uint32_t i = 0; i < count; ++i) bits[covered[i]] = blended_[i];
}

QRect BoardPicture::ToPixels(const QRect& logical) const {
  // Edges are scaled rather than widths, so rounding does not add up across the board. At ratio
  // 1.25 a cell 13 wide fills pixels 0 to 14 and the next starts at 16, which leaves pixel 15 for
  // the line.
  const auto scaled = [this](int v) { return static_cast<int>(std::lround(v * ratio_)); };
  return QRect(QPoint(scaled(logical.left()), scaled(logical.top())),
               QPoint(scaled(logical.right() + 1) - 1, scaled(logical.bottom() + 1) - 1));
}

}  // namespace zorlan::ui
