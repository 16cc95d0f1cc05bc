#pragma once
// The strategies present in the world now, one row each: the players of the Current slot
// grouped as the census groups them (GenomeDistance zero), the most held first. The model
// keeps the census it was last given and reads the colours and names from the store.
#include <QAbstractTableModel>
#include <QColor>
#include <vector>

#include "engine/strategy_census.h"

namespace zorlan::ui {

enum PopulationColumn { kColoursColumn, kNameColumn, kClientsColumn, kEntrepreneursColumn, kScoreColumn, kPopulationColumns };

class PopulationModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit PopulationModel(const PopulationStore& store, QObject* parent = nullptr);

  // The census of the store's Current genomes taken anew.
  void TakeCensus();
  const StrategyCensus& Census() const { return census_; }
  // The census group shown in `row`.
  const StrategyGroup& Group(int row) const { return census_.groups[rows_[row]]; }
  int GroupIndex(int row) const { return rows_[row]; }
  // The row of the strategy with this identifier; -1 when no player holds it now.
  int RowOf(uint64_t id) const;
  // A mark of this colour beside the strategy's colours (its line on the chart); none when invalid.
  void SetMark(int row, const QColor& colour);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  const PopulationStore& store_;
  StrategyCensus census_;
  std::vector<int> rows_;      // census group of each row: by holders, most first, then census order
  std::vector<QColor> marks_;  // per row; invalid for none
};

}  // namespace zorlan::ui
