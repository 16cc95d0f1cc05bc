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
class FramePacer;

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
    Genome logged;  // the genome before the mutation, written out only when the column is shown
    bool written = false;
    MutationTexts text;
    MutationTexts saved;
    bool current = false;  // rows 1..29 show the present genome, in italics
    std::bitset<kMutationRows> bold;
    QColor oldBack, oldText, newBack, newText;
  };

  void Clear();
  void Append(Column column);
  // The columns of a generation's log, all at once.
  void Show(std::vector<Column> columns);
  const Column& At(int column) const;
  void Replace(int column, Column content);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  // Written out as they are first shown: a generation at full speed may log hundreds of
  // mutations, and most are never on screen.
  mutable std::vector<Column> columns_;
  QFont font_;
};

class MutationsWindow : public QWidget {
  Q_OBJECT

 public:
  // Made with the simulation window (its parent), hidden until a generation is logged.
  explicit MutationsWindow(Workbench& bench, QWidget* parent = nullptr);

  // The log, as the document relays the engine's mutation log: emptied; a column for player
  // p's genome before its mutation; the mutated variable and the new colours marked in it.
  void ClearMutationLog();
  void LogBefore(int p);
  void LogAfter(int p, int variable);
  // The generation is logged: the grid shows it now, or at the end of the frame while a run is
  // on (the last generation's log then), and the window shows itself.
  void ShowLog();
  // Hidden once View > "Mutations" is off.
  void FollowView();
  // The start button's picture: pause while the run is on, play while it is off.
  void ShowRunState();

  MutationsModel* Model() const { return model_; }
  QTableView* Grid() const { return grid_; }
  QPushButton* StartButton() const { return start_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildGrid();
  bool Buffering() const;
  void Appear();
  void ShowLogSoon();
  void PressCell(int row, int column);
  void PressStart(Qt::MouseButton button);

  Workbench& bench_;
  MutationsModel* model_;
  FramePacer* pacer_ = nullptr;
  std::vector<MutationsModel::Column> logging_;  // the generation being logged
  std::vector<MutationsModel::Column> logged_;   // the last generation logged, not shown yet
  bool unshown_ = false;
  bool placed_ = false;
  QTableView* grid_ = nullptr;
  QPushButton* start_ = nullptr;
};

}  // namespace zorlan::ui
