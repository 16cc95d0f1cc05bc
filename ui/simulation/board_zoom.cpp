/*
 * Turns zoom factors into cell sizes of whole pixels and chooses the factors the board may take.
 * Stepping walks a fixed ladder, while fitting starts from the ratio of room to world and corrects
 * it with the rounded cell sizes, so it may end between two rungs. Both keep within a smallest
 * factor that depends on the world's size and one common largest. The menu items at the end read
 * the board's zoom, compute the next one here and hand it back through SetZoom.
 */
#include "ui/simulation/board_zoom.h"

#include <QAction>
#include <QFont>
#include <QFontMetrics>
#include <QMenu>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/world_limits.h"
#include "ui/simulation/board_view.h"
#include "ui/widgets/twips.h"

namespace zorlan::ui {

namespace {

// Must stay in ascending order: SteppedZoom takes the first rung that matches from either end. The
// rungs under a quarter serve only worlds whose smallest factor is lower than that.
constexpr std::array kLadder = {1 / 8.0, 1 / 6.0, 0.25, 1 / 3.0, 0.5, 2 / 3.0, 0.75, 0.9, 1.0,
                                1.1,     1.25,    1.5,  1.75,    2.0, 2.5,     3.0,  4.0};
// Factors closer than this are the same rung.
constexpr double kSameZoom = 1e-6;
// One pixel for the grid line and one for the fill; with less, a cell would have no colour to
// show.
constexpr int kSmallestCellPixels = 2;
// The fit's search moves by 1 % of the factor.
constexpr double kFitStep = 0.99;

// Scales in twips first and converts to pixels last, so rounding to a pixel happens once, on the
// final size.
int ZoomedTwips(int twips, double zoom) {
  return std::max(kSmallestCellPixels, Twips(static_cast<int>(std::lround(twips * zoom))));
}

bool Fits(double zoom, int rows, int columns, QSize room) {
  const QSize cell = ZoomedCellSize(zoom);
  return cell.width() * columns <= room.width() && cell.height() * rows <= room.height();
}

QAction* ZoomItem(QMenu* menu, const char* name, const QString& caption, QList<QKeySequence> keys) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(name);
  item->setShortcuts(keys);
  return item;
}

}  // namespace

QSize ZoomedCellSize(double zoom) {
  return QSize(ZoomedTwips(kBoardCellWidthTwips, zoom), ZoomedTwips(kBoardCellHeightTwips, zoom));
}

bool BeyondUsualWorlds(int rows, int columns) { return !kUsualWorlds.HoldsWorld(rows, columns); }

// At 15 twips to the pixel, 2 * 15 / 330 gives about 0.091. The height would fall below two pixels
// there, and ZoomedTwips holds it at two.
double SmallestZoom(int rows, int columns) {
  // Cells of two pixels: the width, the larger side, at its smallest.
  return BeyondUsualWorlds(rows, columns) ? kSmallestCellPixels * 15.0 / kBoardCellWidthTwips : kSmallestZoom;
}

// The tolerance keeps a factor that equals a rung from finding itself again. From a fitted 0.8,
// one step up gives 0.9 and one step down 0.75; from 1, a step down gives 0.9.
double SteppedZoom(double zoom, int steps, double smallest) {
  for (; steps > 0; --steps) {
    const auto above = std::find_if(kLadder.begin(), kLadder.end(), [zoom](double z) { return z > zoom + kSameZoom; });
    zoom = above == kLadder.end() ? kLargestZoom : *above;
  }
  for (; steps < 0; ++steps) {
    const auto below = std::find_if(kLadder.rbegin(), kLadder.rend(), [zoom](double z) { return z < zoom - kSameZoom; });
    zoom = below == kLadder.rend() ? smallest : std::max(smallest, *below);
  }
  return std::max(smallest, zoom);
}

// An empty world gets factor 1, which also keeps the divisions below from a zero divisor. A world
// too large even at its smallest factor gets that factor and has to scroll.
double FittingZoom(int rows, int columns, QSize room) {
  if (rows <= 0 || columns <= 0) return 1;
  const double smallest = SmallestZoom(rows, columns);
  const QSize base = ZoomedCellSize(1);
  // The tighter side decides. 100 columns of 22 pixels in a room 1100 wide give 0.5, unless the
  // height asks for less.
  double zoom = std::min(room.width() / double(columns * base.width()), room.height() / double(rows * base.height()));
  zoom = std::clamp(zoom, smallest, kLargestZoom);
  // The cell sizes are rounded to pixels: step down to a factor whose cells fit, then up while
  // the next one's still do.
  while (zoom > smallest && !Fits(zoom, rows, columns, room)) zoom = std::max(smallest, zoom * kFitStep);
  while (zoom / kFitStep <= kLargestZoom && Fits(zoom / kFitStep, rows, columns, room)) zoom /= kFitStep;
  return zoom;
}

QFont ZoomedFont(const QFont& font, double zoom) {
  if (zoom <= 1) return font;
  QFont zoomed = font;
  zoomed.setPointSizeF(font.pointSizeF() * zoom);
  return zoomed;
}

bool CellHoldsText(QSize cell, const QFont& font, const QString& widest) {
  const QRect text = QFontMetrics(font).boundingRect(widest);
  return text.width() <= cell.width() - 1 && text.height() <= cell.height() - 1;
}

void AddZoomItems(QMenu* view, BoardView* board) {
  view->addSeparator();
  QObject::connect(ZoomItem(view, "mnuZoomMas", "Zoom in", {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)}),
                   &QAction::triggered, board, [board] { board->SetZoom(SteppedZoom(board->Zoom(), 1)); });
  QObject::connect(ZoomItem(view, "mnuZoomMenos", "Zoom out", {QKeySequence::ZoomOut}), &QAction::triggered, board,
                   [board] { board->SetZoom(SteppedZoom(board->Zoom(), -1, board->SmallestZoom())); });
  QObject::connect(ZoomItem(view, "mnuZoomReal", "Actual size", {QKeySequence(Qt::CTRL | Qt::Key_0)}),
                   &QAction::triggered, board, [board] { board->SetZoom(1); });
  QObject::connect(ZoomItem(view, "mnuAjustar", "Fit to window", {}), &QAction::triggered, board,
                   &BoardView::FitToWindow);
}

}  // namespace zorlan::ui
