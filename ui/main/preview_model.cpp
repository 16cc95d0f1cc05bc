/*
 * Feeds the preview grid from the store's lattice: Refresh takes over the size, while data and
 * Entrepreneurs read the flags directly, so Refresh must follow each rebuild of the lattice.
 */
#include "ui/main/preview_model.h"

#include <QColor>
#include <algorithm>

namespace zorlan::ui {

PreviewModel::PreviewModel(const PopulationStore& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store) {
  Refresh();
}

void PreviewModel::Refresh() {
  beginResetModel();
  const Lattice& lattice = store_.lattice;
  // Until a lattice is built, the size comes from the next world's.
  const bool built = !lattice.flags.empty();
  rows_ = built ? lattice.worldRows : store_.nextWorldRows;
  columns_ = built ? lattice.worldColumns : store_.nextWorldColumns;
  endResetModel();
}

int PreviewModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int PreviewModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns_;
}

int PreviewModel::Entrepreneurs() const {
  const std::vector<uint8_t>& flags = store_.lattice.flags;
  // One more than the cells, as flags[0] stands for none.
  const size_t cells = std::min(flags.size(), static_cast<size_t>(rows_) * columns_ + 1);
  return static_cast<int>(std::count(flags.begin(), flags.begin() + static_cast<std::ptrdiff_t>(cells), 1));
}

QVariant PreviewModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::BackgroundRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  // Flags count cells from 1, row by row: with 20 columns, row 1, column 2 is 1 * 20 + 2 + 1 = 23.
  const int p = index.row() * columns_ + index.column() + 1;
  const std::vector<uint8_t>& flags = store_.lattice.flags;
  const bool entrepreneur = p < static_cast<int>(flags.size()) && flags[p] == 1;
  return entrepreneur ? QColor(255, 0, 0) : QColor(255, 255, 255);
}

}  // namespace zorlan::ui
