#pragma once
// The main window's preview of the lattice last built: one cell per cell of the world it
// implies, red where an entrepreneur sits, white elsewhere, read straight from the store.
#include <QAbstractTableModel>

#include "engine/population_store.h"

namespace zorlan::ui {

class PreviewModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit PreviewModel(const PopulationStore& store, QObject* parent = nullptr);

  // The store's lattice changed.
  void Refresh();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // The red cells.
  int Entrepreneurs() const;

 private:
  const PopulationStore& store_;
  int rows_ = 0;
  int columns_ = 0;
};

}  // namespace zorlan::ui
