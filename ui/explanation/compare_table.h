#pragma once
// The comparison table `fxgComparar`: 35 rows by 4 columns, captions in row 0 and column 0,
// then each decoded genome field of the two players and how alike the two values are, with an
// average per group of rows.
#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <array>

#include "strategies/genome.h"

namespace zorlan::ui {

constexpr int kComparisonRows = 35;
constexpr int kComparisonColumns = 4;

struct ComparisonTable {
  std::array<std::array<QString, kComparisonColumns>, kComparisonRows> text;
  std::array<std::array<QColor, kComparisonColumns>, kComparisonRows> background;  // invalid: none
};

// The captions alone, as the table stands before any comparison.
ComparisonTable EmptyComparison();
// Genome a in column 1, b in column 2, their similarity in column 3.
ComparisonTable CompareGenomes(const Genome& a, const Genome& b);

class ComparisonModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ComparisonModel(QObject* parent = nullptr);
  void SetTable(const ComparisonTable& table);
  const ComparisonTable& Table() const { return table_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // Row 0's captions, for a grid that shows row 0 as its fixed header.
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  ComparisonTable table_;
};

}  // namespace zorlan::ui
