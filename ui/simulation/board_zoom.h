#pragma once
// The board's zoom: a factor on the cell size, 1 being the board's own cell of 330 x 175
// twips. Zooming in and out walks a ladder of factors; "Fit to window" picks the largest factor
// at which the whole world fits the room given.
#include <QSize>

class QFont;
class QMenu;
class QString;

namespace zorlan::ui {

class BoardView;

constexpr double kSmallestZoom = 0.25;
constexpr double kLargestZoom = 4;

// The smallest factor for a world of rows x columns: a quarter of the cell for the worlds of
// the main window's bars; for larger worlds, down to cells of two pixels.
double SmallestZoom(int rows, int columns);
// Whether a world of rows x columns lies beyond the main window's bars: it opens fitted to the
// window.
bool BeyondUsualWorlds(int rows, int columns);

// A world cell at `zoom` in pixels (at 96 dots per inch), the grid line included.
QSize ZoomedCellSize(double zoom);
// The next factor of the ladder above (`steps` > 0) or below (`steps` < 0) `zoom`, `steps`
// rungs away, within `smallest` and the largest zoom.
double SteppedZoom(double zoom, int steps, double smallest = kSmallestZoom);
// The largest factor, within SmallestZoom(rows, columns) and the largest zoom, at which
// `rows` x `columns` cells fit into `room`.
double FittingZoom(int rows, int columns, QSize room);
// The numbers grow with the zoom above 1 and keep the cell font's size below it.
QFont ZoomedFont(const QFont& font, double zoom);
// Whether a cell of `cell` size holds `widest` in `font` within its fill (the cell without
// its grid line).
bool CellHoldsText(QSize cell, const QFont& font, const QString& widest);

// View > "Zoom in" (Ctrl + plus), "Zoom out" (Ctrl + minus), "Actual size" (Ctrl + 0) and
// "Fit to window" on `board`.
void AddZoomItems(QMenu* view, BoardView* board);

}  // namespace zorlan::ui
