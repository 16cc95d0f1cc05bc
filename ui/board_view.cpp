#include "ui/board_view.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "ui/board_model.h"
#include "ui/twips.h"

namespace zorlan::ui {

namespace {

constexpr int kCellWidthTwips = 330;
constexpr int kCellHeightTwips = 175;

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

void BoardView::SetBoard(BoardModel* model) {
  board_ = model;
  setModel(model);
  connect(model, &QAbstractItemModel::modelReset, this, &BoardView::ApplyLayout);
  ApplyLayout();
}

void BoardView::ApplyLayout() {
  const int rows = board_->rowCount(), columns = board_->columnCount();
  numbers_.assign(static_cast<size_t>(rows) * columns, QStaticText());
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

void BoardView::paintEvent(QPaintEvent* event) {
  if (!board_) return;
  QPainter painter(viewport());
  const QRect area = event->rect();
  painter.fillRect(area, palette().base());
  const BoardGrid& grid = board_->Grid();
  const int width = Twips(kCellWidthTwips), height = Twips(kCellHeightTwips);
  const QItemSelectionModel* selection = selectionModel();
  QColor selected = palette().color(QPalette::Highlight);
  selected.setAlpha(110);
  const int lastRow = grid.rows - kWrapMargin - 1, lastColumn = grid.columns - kWrapMargin - 1;
  const QFont* lastFont = nullptr;
  for (int r = kWrapMargin; r <= lastRow; ++r) {
    const int y = rowViewportPosition(r);
    if (y + height <= area.top() || y > area.bottom()) continue;
    for (int c = kWrapMargin; c <= lastColumn; ++c) {
      const QRect cell(columnViewportPosition(c), y, width - 1, height - 1);
      if (!cell.intersects(area)) continue;
      const BoardModel::Colours colours = board_->CellColours(r, c);
      painter.fillRect(cell, colours.background);
      const QStaticText& number = numbers_[r * grid.columns + c];
      painter.setPen(colours.text);
      const QFont* font = &board_->CellFont(r, c);
      if (font != lastFont) painter.setFont(*(lastFont = font));
      const QSizeF size = number.size();
      painter.drawStaticText(QPointF(cell.x() + (cell.width() - size.width()) / 2,
                                     cell.y() + (cell.height() - size.height()) / 2),
                             number);
      if (selection && selection->isSelected(board_->index(r, c))) painter.fillRect(cell, selected);
    }
  }
  // Grid lines on the right and lower edge of every cell.
  const int right = columnViewportPosition(lastColumn) + width - 1;
  const int bottom = rowViewportPosition(lastRow) + height - 1;
  painter.setPen(QColor(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, nullptr, this))));
  for (int c = kWrapMargin; c <= lastColumn; ++c) {
    const int x = columnViewportPosition(c) + width - 1;
    painter.drawLine(x, 0, x, bottom);
  }
  for (int r = kWrapMargin; r <= lastRow; ++r) {
    const int y = rowViewportPosition(r) + height - 1;
    painter.drawLine(0, y, right, y);
  }
}

void BoardView::mousePressEvent(QMouseEvent* event) {
  pressed_ = end_ = indexAt(event->position().toPoint());
  QTableView::mousePressEvent(event);
  if (pressed_.isValid())
    emit cellPressed(pressed_.row(), pressed_.column(), event->button(), event->modifiers());
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
  const QModelIndex under = indexAt(event->position().toPoint());
  if (under.isValid()) end_ = under;
  QTableView::mouseMoveEvent(event);
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
  const QModelIndex under = indexAt(event->position().toPoint());
  if (under.isValid()) end_ = under;
  QTableView::mouseReleaseEvent(event);
  if (!pressed_.isValid()) return;
  if (under.isValid() && under == pressed_)
    emit cellClicked(pressed_.row(), pressed_.column(), event->button());
  emit cellsReleased(pressed_.row(), pressed_.column(), end_.row(), end_.column(), event->button());
}

void BoardView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex under = indexAt(event->position().toPoint());
  QTableView::mouseDoubleClickEvent(event);
  if (under.isValid()) emit cellDoubleClicked(under.row(), under.column());
}

}  // namespace zorlan::ui
