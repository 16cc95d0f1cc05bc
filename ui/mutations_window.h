#pragma once
// "Mutations": one column per mutation of the last generation, holding the player's genome
// as it was before the mutation, the mutated variable in bold, the colours before and after.
// A click on a column switches it between the logged values and the player's present genome.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QWidget>
#include <array>
#include <bitset>
#include <vector>

#include "engine/observers.h"
#include "engine/population_store.h"

class QPushButton;
class QTableView;

namespace zorlan::ui {

struct Workbench;

constexpr int kMutationRows = 30;
using MutationTexts = std::array<QString, kMutationRows>;

// Row 0 the player, rows 1..29 the genome; rows 20 and 24 stay empty. Row 7 joins the search
// type and the depth with `arrow`.
MutationTexts MutationColumnTexts(const Genome& g, int player, const QString& arrow);
// Rows marked for variable v (0..24), or rows 1..29 for a complete mutation.
std::bitset<kMutationRows> MutatedRows(int variable);

// `fxgMutaciones`: the row labels are the vertical header (grid column 0); model column c is
// grid column c + 1.
class MutationsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit MutationsModel(QObject* parent = nullptr);

  struct Column {
    int player = 0;
    MutationTexts text;
    MutationTexts saved;
    bool current = false;  // rows 1..29 show the present genome, in italics
    std::bitset<kMutationRows> bold;
    QColor oldBack, oldText, newBack, newText;
  };

  void Clear();
  void Append(Column column);
  const Column& At(int column) const { return columns_[column]; }
  void Replace(int column, Column content);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::vector<Column> columns_;
  QFont font_;
};

class MutationsWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MutationsWindow(Workbench& bench, QWidget* parent = nullptr);

  void ClearMutationLog();
  void LogBefore(const PopulationStore& s, int p);
  void LogAfter(const PopulationStore& s, int p, int variable);

  MutationsModel* Model() const { return model_; }
  QTableView* Grid() const { return grid_; }
  QPushButton* StartButton() const { return start_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildGrid();
  void PressCell(int row, int column);
  void PressStart(Qt::MouseButton button);

  Workbench& bench_;
  MutationsModel* model_;
  QTableView* grid_ = nullptr;
  QPushButton* start_ = nullptr;
};

// The engine's MutationLog: the mutations window, created on first use and kept as long as
// the simulation window that owns it (a new world opens a new one).
class MutationsLog : public MutationLog {
 public:
  MutationsLog(Workbench& bench, QWidget* owner) : bench_(bench), owner_(owner) {}

  MutationsWindow& Window();
  void Clear() { Window().ClearMutationLog(); }
  void LogBefore(const PopulationStore& s, int p) override { Window().LogBefore(s, p); }
  void LogAfter(const PopulationStore& s, int p, int variable) override { Window().LogAfter(s, p, variable); }

 private:
  Workbench& bench_;
  QWidget* owner_;
};

}  // namespace zorlan::ui
