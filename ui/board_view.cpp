/*
 * Paints the world cells of a wrapped grid straight from the model and turns mouse events into
 * signals carrying grid coordinates. SetBoard attaches the model and runs ApplyLayout, which sizes
 * the per-cell caches and must have run before a cell is painted or compared. paintEvent records
 * in shown_ the colours it lays down, and dataChanged compares the model's present colours with
 * that record to choose what to repaint. The margin rows and columns are hidden but keep their
 * indices, so conversions between pixels and cells add or subtract kWrapMargin.
 */
#include "ui/board_view.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include "ui/board_model.h"
#include "ui/twips.h"

namespace zorlan::ui {

namespace {

// A twip is 1/1440 inch, so at 96 dpi a column is 22 pixels wide and a row just under 12 high. The
// headers and the painting must use the same sizes, or clicks would land on other cells than those
// drawn.
constexpr int kCellWidthTwips = 330;
constexpr int kCellHeightTwips = 175;
constexpr size_t kMostCellsRepaintedSingly = 64;

// The minimum goes to 0 first because a header's usual minimum comes from its font and style and
// can exceed these small sizes. A hidden header still sets the section sizes.
void FixSections(QHeaderView* header, int size) {
  header->setMinimumSectionSize(0);
  header->setDefaultSectionSize(size);
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->hide();
}

}  // namespace

BoardView::BoardView(QWidget* parent) : QTableView(parent) {
  setObjectName("fxgTablero");
  setAccessibleName("fxgTablero");
  FixSections(horizontalHeader(), Twips(kCellWidthTwips));
  FixSections(verticalHeader(), Twips(kCellHeightTwips));
  setEditTriggers(NoEditTriggers);
  setSelectionMode(ContiguousSelection);
  setWordWrap(false);
  setCornerButtonEnabled(false);
}

// The model must not be null. Connecting after setModel matters: slots run in connection order, so
// on a model reset the view and its headers reset themselves first, and ApplyLayout then hides the
// margin again.
void BoardView::SetBoard(BoardModel* model) {
  board_ = model;
  setModel(model);
  connect(model, &QAbstractItemModel::modelReset, this, &BoardView::ApplyLayout);
  ApplyLayout();
}

void BoardView::ApplyLayout() {
  const int rows = board_->rowCount(), columns = board_->columnCount();
  // Both caches are row-major over the whole grid, margin included. shown_ has two entries per
  // cell, background at 2 * at and text at 2 * at + 1. Its zeros have alpha 0 while QColor::rgb()
  // is always opaque, so a cell not yet painted never matches and counts as changed.
  numbers_.assign(static_cast<size_t>(rows) * columns, QStaticText());
  shown_.assign(2 * numbers_.size(), 0);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      QStaticText& number = numbers_[r * columns + c];
      number.setText(QString::number(board_->Player(r, c)));
      number.setTextFormat(Qt::PlainText);
      number.prepare(QTransform(), board_->CellFont(r, c));
    }
  for (int r = 0; r < rows; ++r)
    setRowHidden(r, r < kWrapMargin || r >= rows - kWrapMargin);
  for (int c = 0; c < columns; ++c)
    setColumnHidden(c, c < kWrapMargin || c >= columns - kWrapMargin);
}

QRect BoardView::WorldArea() const {
  const BoardGrid& grid = board_->Grid();
  const int columns = grid.columns - 2 * kWrapMargin, rows = grid.rows - 2 * kWrapMargin;
  // The viewport positions include scrolling, so the origin turns negative once the view is
  // scrolled.
  return QRect(columnViewportPosition(kWrapMargin), rowViewportPosition(kWrapMargin),
               columns * Twips(kCellWidthTwips), rows * Twips(kCellHeightTwips));
}

// Each cell is filled one pixel short on the right and below; the grid colour laid under the
// area first shows there as the grid lines.
void BoardView::paintEvent(QPaintEvent* event) {
  if (!board_) return;
  QPainter painter(viewport());
  const BoardGrid& grid = board_->Grid();
  const int width = Twips(kCellWidthTwips), height = Twips(kCellHeightTwips);
  const QRect world = WorldArea();
  // The style hint returns the colour packed in an int, hence the cast back to QRgb.
  const QColor lines(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, nullptr, this)));
  const QItemSelectionModel* selection = selectionModel();
  QColor selected = palette().color(QPalette::Highlight);
  selected.setAlpha(110);
  const QFont* lastFont = nullptr;
  // Taking the region's rectangles one by one avoids repainting the bounding box of scattered
  // cells.
  for (const QRect& area : event->region()) {
    painter.fillRect(area, palette().base());
    const QRect cells = area & world;
    if (cells.isEmpty()) continue;
    painter.fillRect(cells, lines);
    // The intersection keeps these offsets from going negative, so the division rounds down.
    // bottom() and right() are the last pixels inside: with rows 12 pixels high, an area covering
    // pixels 0 to 23 gives 23 / 12 = 1 and stops at the second row.
    const int firstRow = kWrapMargin + (cells.top() - world.top()) / height;
    const int lastRow = kWrapMargin + (cells.bottom() - world.top()) / height;
    const int firstColumn = kWrapMargin + (cells.left() - world.left()) / width;
    const int lastColumn = kWrapMargin + (cells.right() - world.left()) / width;
    for (int r = firstRow; r <= lastRow; ++r)
      for (int c = firstColumn; c <= lastColumn; ++c) {
        const QRect cell(world.left() + (c - kWrapMargin) * width, world.top() + (r - kWrapMargin) * height,
                         width - 1, height - 1);
        const BoardModel::Colours colours = board_->CellColours(r, c);
        const size_t at = static_cast<size_t>(r) * grid.columns + c;
        shown_[2 * at] = colours.background.rgb();
        shown_[2 * at + 1] = colours.text.rgb();
        painter.fillRect(cell, colours.background);
        painter.setPen(colours.text);
        const QFont* font = &board_->CellFont(r, c);
        if (font != lastFont) painter.setFont(*(lastFont = font));
        const QStaticText& number = numbers_[at];
        const QSizeF size = number.size();
        painter.drawStaticText(QPointF(cell.x() + (cell.width() - size.width()) / 2,
                                       cell.y() + (cell.height() - size.height()) / 2),
                               number);
        // Laid on last and translucent (110 of 255), so the cell's colours and number show through
        // the selection.
        if (selection && selection->isSelected(board_->index(r, c))) painter.fillRect(cell, selected);
      }
  }
}

void BoardView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                            const QList<int>& roles) {
  if (!board_ || !topLeft.isValid() || !bottomRight.isValid()) {
    QTableView::dataChanged(topLeft, bottomRight, roles);
    return;
  }
  // The base class is not called for a valid range, as it would repaint more than the changed
  // cells. The roles are not consulted; only the colours decide.
  const BoardGrid& grid = board_->Grid();
  std::vector<QRect> changed;
  for (int r = topLeft.row(); r <= bottomRight.row(); ++r)
    for (int c = topLeft.column(); c <= bottomRight.column(); ++c) {
      if (!grid.InWorld(r, c)) continue;
      const BoardModel::Colours colours = board_->CellColours(r, c);
      const size_t at = static_cast<size_t>(r) * grid.columns + c;
      // shown_ changes only when a cell is painted, so several calls before one paint all compare
      // with what is on screen.
      if (shown_[2 * at] != colours.background.rgb() || shown_[2 * at + 1] != colours.text.rgb())
        changed.push_back(visualRect(board_->index(r, c)));
    }
  if (changed.empty()) return;
  // A region of many scattered cells costs more to repaint than the whole board.
  if (changed.size() > kMostCellsRepaintedSingly) {
    viewport()->update(WorldArea());
    return;
  }
  QRegion dirty;  // the cells come row by row, left to right, as a region's rectangles must
  dirty.setRects(changed.data(), static_cast<int>(changed.size()));
  viewport()->update(dirty);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
  // Set before the base class handles the press, while the signal goes out after it, so listeners
  // find the selection already updated. A press outside the cells leaves pressed_ invalid, which
  // silences the release.
  pressed_ = end_ = indexAt(event->position().toPoint());
  QTableView::mousePressEvent(event);
  if (pressed_.isValid())
    emit cellPressed(pressed_.row(), pressed_.column(), event->button(), event->modifiers());
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
  const QModelIndex under = indexAt(event->position().toPoint());
  // Outside the cells end_ keeps the last cell passed over.
  if (under.isValid()) end_ = under;
  QTableView::mouseMoveEvent(event);
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
  const QModelIndex under = indexAt(event->position().toPoint());
  if (under.isValid()) end_ = under;
  QTableView::mouseReleaseEvent(event);
  if (!pressed_.isValid()) return;
  // A click needs press and release on the same cell and is signalled before cellsReleased.
  // Pressing on (5, 7), dragging to (5, 9) and releasing outside the grid emits only
  // cellsReleased(5, 7, 5, 9).
  if (under.isValid() && under == pressed_)
    emit cellClicked(pressed_.row(), pressed_.column(), event->button());
  emit cellsReleased(pressed_.row(), pressed_.column(), end_.row(), end_.column(), event->button());
}

// Qt delivers a double click as press, release, double click, release. With the pointer kept on
// one cell, cellClicked and cellsReleased are therefore emitted both before and after
// cellDoubleClicked.
void BoardView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex under = indexAt(event->position().toPoint());
  QTableView::mouseDoubleClickEvent(event);
  if (under.isValid()) emit cellDoubleClicked(under.row(), under.column());
}

}  // namespace zorlan::ui
