#pragma once
// The board as one picture of equal cells, kept up to date cell by cell. Drawing 2000
// antialiased numbers through QPainter on every generation cost more than the generation
// itself, so the numbers are rasterised once per layout and kept as the few pixels each
// covers; recolouring a cell is then a fill of its background and a blend of those pixels in
// the text colour, and showing the board is a blit of the picture.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

namespace zorlan::ui {

class BoardPicture {
 public:
  // A blank picture of rows x columns cells of `cell` size (logical pixels) at `pixelRatio`,
  // all in the `lines` colour; the numbers are drawn for a screen of `dpi` dots per inch.
  void Reset(int rows, int columns, QSize cell, qreal pixelRatio, int dpi, QRgb lines);
  // A cell's fill, one pixel short on the right and below: the lines show there.
  QRect Cell(int row, int column) const;
  // Rasterises the numbers: `draw` paints them with the painter it is given, each inside its
  // cell.
  void DrawNumbers(const std::function<void(QPainter&)>& draw);
  // Fills the cell with `background`, its number blended in `text`.
  void PaintCell(int row, int column, QRgb background, QRgb text);
  const QImage& Image() const { return picture_; }

 private:
  QRect ToPixels(const QRect& logical) const;
  void KeepCoverage(const QImage& coverage);

  int rows_ = 0, columns_ = 0;
  QSize cell_;
  qreal ratio_ = 1;
  int dotsPerMeter_ = 0;
  QImage picture_;                   // RGB32 at the pixel ratio
  // The pixels of the numbers, cell by cell, row by row: where each is in the picture and how
  // much of it the text covers (1..255).
  std::vector<uint32_t> coveredPixels_;
  std::vector<uint8_t> coveredShares_;
  std::vector<uint32_t> cellStart_;  // per cell, and one past the last: its first covered pixel
  std::vector<QRgb> blended_;        // room for the most covered pixels of a cell
};

}  // namespace zorlan::ui
