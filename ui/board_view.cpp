#include "ui/board_view.h"

#include <QHeaderView>
#include <QMouseEvent>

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
  setTextElideMode(Qt::ElideNone);  // four digits fill a cell to its edges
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
  for (int r = 0; r < rows; ++r)
    setRowHidden(r, r < kWrapMargin || r >= rows - kWrapMargin);
  for (int c = 0; c < columns; ++c)
    setColumnHidden(c, c < kWrapMargin || c >= columns - kWrapMargin);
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
