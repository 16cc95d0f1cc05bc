/*
 * Table model that colours one cell per player, red for an entrepreneur in the Current genomes and
 * white otherwise.
 */
#include "ui/preview_model.h"

#include <QColor>

namespace zorlan::ui {

PreviewModel::PreviewModel(const PopulationStore& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store) {
  Refresh();
}

void PreviewModel::Refresh() {
  beginResetModel();
  rows_ = store_.worldRows;
  columns_ = store_.worldColumns;
  endResetModel();
}

int PreviewModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int PreviewModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns_;
}

QVariant PreviewModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::BackgroundRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  // Players are numbered from 1, row by row: with 10 columns, row 2 and column 3 give 2 * 10 + 3 +
  // 1 = 24.
  const int p = index.row() * columns_ + index.column() + 1;
  return IsEntrepreneur(store_, Current, p) ? QColor(255, 0, 0) : QColor(255, 255, 255);
}

}  // namespace zorlan::ui
