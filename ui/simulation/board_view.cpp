/*
 * Shows the board by copying parts of a prepared picture to the viewport instead of having the
 * table draw its cells. A change of the model's data only queues the cells whose colours differ
 * from those in the picture; the next paint event recolours them and then copies. Layout, zoom,
 * style and pixel ratio changes render the picture anew, which also empties the queue. Cells are
 * named by grid coordinates with the margin included, so the first world cell is (2, 2), and the
 * mouse signals use the same coordinates.
 */
#include "ui/simulation/board_view.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "engine/world_limits.h"
#include "ui/simulation/board_model.h"
#include "ui/simulation/board_zoom.h"

namespace zorlan::ui {

namespace {

// The 65th changed cell in one dataChanged makes the view repaint the whole world instead.
constexpr size_t kMostCellsRepaintedSingly = 64;

// Visits the cells of `cells` (grid coordinates: x the column, y the row) row by row.
template <typename Visit>
void ForEachCell(const QRect& cells, Visit visit) {
  for (int r = cells.top(); r <= cells.bottom(); ++r)
    for (int c = cells.left(); c <= cells.right(); ++c) visit(r, c);
}

void FixSections(QHeaderView* header, int size) {
  // The minimum goes first, since the header would otherwise hold small cells at its own least
  // size.
  header->setMinimumSectionSize(0);
  header->setDefaultSectionSize(size);
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->hide();
}

}  // namespace

BoardView::BoardView(QWidget* parent) : QTableView(parent), cell_(ZoomedCellSize(1)) {
  setObjectName("fxgTablero");
  setAccessibleName("fxgTablero");
  FixSections(horizontalHeader(), cell_.width());
  FixSections(verticalHeader(), cell_.height());
  setHorizontalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerPixel);
  setEditTriggers(NoEditTriggers);
  setSelectionMode(ContiguousSelection);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);  // every exposed pixel is painted
}

void BoardView::SetBoard(BoardModel* model) {
  board_ = model;
  setModel(model);
  // Connected after setModel, so on a reset the table and its headers have adjusted to the new
  // size before ApplyLayout hides sections. The direct call below serves a model that is already
  // laid out.
  connect(model, &QAbstractItemModel::modelReset, this, &BoardView::ApplyLayout);
  ApplyLayout();
}

void BoardView::ApplyLayout() {
  const int rows = board_->rowCount(), columns = board_->columnCount();
  // Each row is set explicitly, shown or hidden, because a row that was margin in the last layout
  // can be world in this one. Hidden sections take no space, so the world starts at the table's
  // origin.
  for (int r = 0; r < rows; ++r)
    setRowHidden(r, r < kWrapMargin || r >= rows - kWrapMargin);
  for (int c = 0; c < columns; ++c)
    setColumnHidden(c, c < kWrapMargin || c >= columns - kWrapMargin);
  const QRect world = WorldCells();
  if (BeyondUsualWorlds(world.height(), world.width())) {
    // A world larger than the bars make opens whole in the window, once the window has its size.
    QTimer::singleShot(0, this, &BoardView::FitToWindow);
  } else if (zoom_ < kSmallestZoom) {
    // An earlier, larger world may have left the zoom below the usual limit.
    SetZoom(kSmallestZoom);
  }
  // Needed even after SetZoom, which returns without rendering when the zoom stays the same.
  RenderPicture();
}

double BoardView::SmallestZoom() const {
  if (!board_) return kSmallestZoom;
  const QRect world = WorldCells();
  // Qualified, because the member function hides the free one of the same name.
  return zorlan::ui::SmallestZoom(world.height(), world.width());
}

void BoardView::SetZoom(double zoom) {
  // Clamped before the comparison, so turning the wheel further at a limit does not render again.
  zoom = std::clamp(zoom, SmallestZoom(), kLargestZoom);
  if (zoom == zoom_) return;
  zoom_ = zoom;
  cell_ = ZoomedCellSize(zoom);
  horizontalHeader()->setDefaultSectionSize(cell_.width());
  verticalHeader()->setDefaultSectionSize(cell_.height());
  // Without a board only the cell size is taken over; SetBoard renders later.
  if (!board_) return;
  RenderPicture();
  viewport()->update();
}

void BoardView::FitToWindow() {
  const QRect world = WorldCells();
  // The maximum viewport size leaves out scroll bars, so bars visible now do not make the fitted
  // zoom smaller. Needs a board.
  SetZoom(FittingZoom(world.height(), world.width(), maximumViewportSize()));
}

QSize BoardView::sizeHint() const {
  // Measured at zoom 1 whatever the present zoom, so zooming does not change the size the window
  // asks for.
  const QSize cell = ZoomedCellSize(1);
  const int frame = 2 * frameWidth() + 2;
  return QSize(kUsualWorlds.columns.max * cell.width() + frame, kUsualWorlds.rows.max * cell.height() + frame);
}

void BoardView::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QTableView::wheelEvent(event);
    return;
  }
  // A wheel notch is 120 units: -240 gives two steps down. Less than a notch truncates to 0, and
  // the event is still accepted, so the board does not scroll while Ctrl is held.
  const int steps = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
  if (steps != 0) SetZoom(SteppedZoom(zoom_, steps, SmallestZoom()));
  event->accept();
}

QRect BoardView::WorldArea() const {
  const QRect cells = WorldCells();
  // In viewport coordinates, so it moves with the scroll bars and its corner can be negative. Its
  // size equals the picture's logical size.
  return QRect(QPoint(columnViewportPosition(kWrapMargin), rowViewportPosition(kWrapMargin)),
               QSize(cells.width() * cell_.width(), cells.height() * cell_.height()));
}

QRect BoardView::WorldCells() const {
  const BoardGrid& grid = board_->Grid();
  // A grid not laid out yet has 0 columns, and 0 - 4 is cut to 0 to give an empty rectangle.
  return QRect(kWrapMargin, kWrapMargin, std::max(0, grid.columns - 2 * kWrapMargin),
               std::max(0, grid.rows - 2 * kWrapMargin));
}

QRect BoardView::CellArea(int row, int column) const {
  // Relative to the picture, whose first cell is the world's first. To paint on the viewport,
  // callers add the corner of WorldArea.
  return picture_.Cell(row - kWrapMargin, column - kWrapMargin);
}

void BoardView::RenderPicture() {
  const QRgb lines = static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, nullptr, this));
  const QRect world = WorldCells();
  // The order matters: Reset gives the cells their size, the numbers are recorded next, and only
  // then can Recolour blend them. If the largest number does not fit, the cells show colours
  // alone.
  picture_.Reset(world.height(), world.width(), cell_, devicePixelRatioF(), logicalDpiY(), lines);
  numbersShown_ = CellsHoldNumbers();
  if (numbersShown_)
    picture_.DrawNumbers([this, &world](QPainter& painter) {
      ForEachCell(world, [this, &painter](int r, int c) {
        painter.setFont(ZoomedFont(board_->CellFont(r, c), zoom_));
        painter.drawText(CellArea(r, c), Qt::AlignCenter, QString::number(board_->Player(r, c)));
      });
    });
  shown_.assign(2 * board_->Grid().players.size(), 0);  // no colour of a player: all are painted
  ForEachCell(world, [this](int r, int c) { Recolour(r, c); });
  // Everything has just been painted, so changes queued earlier are settled. The flags are sized
  // again because the grid may have changed.
  queued_.clear();
  isQueued_.assign(board_->Grid().players.size(), false);
  worldStale_ = false;
}

// The largest number in either face: the upright one and the entrepreneurs' italic.
bool BoardView::CellsHoldNumbers() const {
  const QRect world = WorldCells();
  if (world.isEmpty()) return true;
  // Numbers run from 1 to rows times columns, so a world of 40 x 50 is tested with 2000.
  const QString widest = QString::number(world.width() * world.height());
  QFont font = ZoomedFont(board_->CellFont(world.top(), world.left()), zoom_);
  for (const bool italic : {false, true}) {
    font.setItalic(italic);
    if (!CellHoldsText(cell_, font, widest)) return false;
  }
  return true;
}

size_t BoardView::CellIndex(int row, int column) const {
  // Counts over the whole grid, margin included: with 54 grid columns, cell (2, 2) is 110. shown_
  // holds two entries for each index, background and then text.
  return static_cast<size_t>(row) * board_->Grid().columns + column;
}

bool BoardView::ShowsColours(int row, int column, QRgb background, QRgb text) const {
  const QRgb* shown = &shown_[2 * CellIndex(row, column)];
  return shown[0] == background && shown[1] == text;
}

bool BoardView::Recolour(int row, int column) {
  const auto [background, text] = board_->CellRgb(row, column);
  if (ShowsColours(row, column, background, text)) return false;
  // shown_ has to change together with the picture, or later comparisons would skip a cell that
  // needs painting.
  QRgb* shown = &shown_[2 * CellIndex(row, column)];
  shown[0] = background;
  shown[1] = text;
  picture_.PaintCell(row - kWrapMargin, column - kWrapMargin, background, text);
  return true;
}

bool BoardView::Queue(int row, int column) {
  const size_t at = CellIndex(row, column);
  // A cell already queued had its area marked for repainting then, and its colours are read only
  // at the paint, so the latest ones win.
  if (isQueued_[at]) return false;
  const auto [background, text] = board_->CellRgb(row, column);
  if (ShowsColours(row, column, background, text)) return false;
  isQueued_[at] = true;
  queued_.push_back(at);
  return true;
}

void BoardView::RecolourQueued() {
  // Cells recoloured in this pass find nothing to do in the loop below, which still has to run to
  // clear their flags.
  if (worldStale_) ForEachCell(WorldCells(), [this](int r, int c) { Recolour(r, c); });
  worldStale_ = false;
  const int columns = board_->Grid().columns;
  for (const size_t at : queued_) {
    // Reverses CellIndex: with 54 columns, 110 gives row 2 and column 2.
    Recolour(static_cast<int>(at / columns), static_cast<int>(at % columns));
    isQueued_[at] = false;
  }
  queued_.clear();
}

void BoardView::paintEvent(QPaintEvent* event) {
  if (!board_) return;
  // The ratio changes when the window moves to a screen with another scaling, and the picture's
  // pixels would no longer match.
  if (picture_.Image().devicePixelRatio() != devicePixelRatioF()) RenderPicture();
  RecolourQueued();
  QPainter painter(viewport());
  const QRect world = WorldArea();
  const qreal ratio = picture_.Image().devicePixelRatio();
  for (const QRect& area : event->region() - world) painter.fillRect(area, palette().base());
  for (const QRect& area : event->region() & world) {
    // The source is in device pixels and the target in logical ones: at ratio 1.5, an area 10 to
    // the right of the world's corner is read from x = 15.
    const QRectF source(QPointF(area.topLeft() - world.topLeft()) * ratio, QSizeF(area.size()) * ratio);
    painter.drawImage(QRectF(area), picture_.Image(), source);
  }
  // The highlight is translucent, so it must fall only on pixels just redrawn, or it would build
  // up.
  painter.setClipRegion(event->region());
  PaintSelection(painter);
}

void BoardView::PaintSelection(QPainter& painter) const {
  const QItemSelectionModel* selection = selectionModel();
  if (!selection || !selection->hasSelection()) return;
  QColor selected = palette().color(QPalette::Highlight);
  selected.setAlpha(110);
  const QPoint origin = WorldArea().topLeft();
  for (const QItemSelectionRange& range : selection->selection())
    ForEachCell(QRect(QPoint(range.left(), range.top()), QPoint(range.right(), range.bottom())) & WorldCells(),
                [&](int r, int c) { painter.fillRect(CellArea(r, c).translated(origin), selected); });
}

void BoardView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                            const QList<int>& roles) {
  // Without a board or a valid range the table's own handling applies. Otherwise the roles are
  // ignored and only colours are compared, so new numbers or italics need a model reset to show.
  if (!board_ || !topLeft.isValid() || !bottomRight.isValid()) {
    QTableView::dataChanged(topLeft, bottomRight, roles);
    return;
  }
  if (worldStale_) return;  // every cell is compared at the next paint
  const QRect cells = QRect(QPoint(topLeft.column(), topLeft.row()), QPoint(bottomRight.column(), bottomRight.row())) & WorldCells();
  const QPoint origin = WorldArea().topLeft();
  std::vector<QRect> changed;
  for (int r = cells.top(); r <= cells.bottom(); ++r)
    for (int c = cells.left(); c <= cells.right(); ++c) {
      if (!Queue(r, c)) continue;
      // A region of many scattered cells costs more to show than the whole board, and once the
      // whole board is shown the rest need not be compared now.
      if (changed.size() == kMostCellsRepaintedSingly) {
        // The cells queued so far stay queued; RecolourQueued deals with them along with the rest
        // of the world.
        worldStale_ = true;
        viewport()->update(WorldArea());
        return;
      }
      changed.push_back(CellArea(r, c).translated(origin));
    }
  if (changed.empty()) return;
  QRegion dirty;  // the cells come row by row, left to right, as a region's rectangles must
  dirty.setRects(changed.data(), static_cast<int>(changed.size()));
  viewport()->update(dirty);
}

void BoardView::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  // The grid line colour comes from the style and is part of the picture, so a repaint alone would
  // keep the old one.
  if (board_ && (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)) {
    RenderPicture();
    viewport()->update();
  }
}

void BoardView::mousePressEvent(QMouseEvent* event) {
  // A press outside the cells leaves pressed_ invalid, which also silences the release that
  // follows.
  pressed_ = end_ = indexAt(event->position().toPoint());
  QTableView::mousePressEvent(event);
  if (pressed_.isValid())
    emit cellPressed(pressed_.row(), pressed_.column(), event->button(), event->modifiers());
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
  const QModelIndex under = indexAt(event->position().toPoint());
  // end_ keeps the last cell the pointer was over, so a drag that ends outside the board still has
  // an end cell.
  if (under.isValid()) end_ = under;
  QTableView::mouseMoveEvent(event);
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
  const QModelIndex under = indexAt(event->position().toPoint());
  if (under.isValid()) end_ = under;
  QTableView::mouseReleaseEvent(event);
  if (!pressed_.isValid()) return;
  // A press and release on one cell emits cellClicked first and cellsReleased after it. The two
  // corners are not sorted: dragging from (5, 5) to (2, 3) reports them in that order.
  if (under.isValid() && under == pressed_)
    emit cellClicked(pressed_.row(), pressed_.column(), event->button());
  emit cellsReleased(pressed_.row(), pressed_.column(), end_.row(), end_.column(), event->button());
}

void BoardView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex under = indexAt(event->position().toPoint());
  QTableView::mouseDoubleClickEvent(event);
  // Qt sends press, release, double click, release, so mouseReleaseEvent runs once more after this
  // and can report another click.
  if (under.isValid()) emit cellDoubleClicked(under.row(), under.column());
}

}  // namespace zorlan::ui
