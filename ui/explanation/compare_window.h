#pragma once
// "Compare strategies": two players' genomes in one slot side by side, their Ego-0 response
// functions on one chart, and two actions with the SelectedStrategy on the simulation
// window's board.
#include <QWidget>
#include <array>
#include <optional>

class QLineEdit;
class QRadioButton;
class QTableView;

namespace zorlan::ui {

struct Workbench;
class FunctionPlot;
class ComparisonModel;

class CompareWindow : public QWidget {
  Q_OBJECT
 public:
  Workbench& Bench() const { return bench_; }
  explicit CompareWindow(Workbench& bench, QWidget* parent = nullptr);

  // slot 0 Previous, 1 Current; players 0..PlayerCount (0 is the SelectedStrategy). Fills the
  // boxes, the chart and the table; leaves the options as they are.
  void CompareStrategies(int slot, int a, int b);
  // "Seleccionar": the SelectedStrategy into the simulation window's selected-strategy box.
  void ShowSelection();
  // "Llenar": the SelectedStrategy's playing fields into every player of the world.
  void FillWithSelection();

  const ComparisonModel& Table() const { return *model_; }
  FunctionPlot* Chart() const { return chart_; }

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend CompareWindow& ShowCompareWindow(Workbench& bench);
  void BuildGrid();
  void Activated();
  void PlayerBoxLeft(QLineEdit* box);
  // The number a player box holds when it names a player 0..PlayerCount.
  std::optional<int> PlayerIn(const QLineEdit* box) const;
  void CompareShown(int slot);

  Workbench& bench_;
  bool activationSeen_ = false;
  std::array<QLineEdit*, 2> players_{};
  std::array<QRadioButton*, 2> slots_{};
  FunctionPlot* chart_ = nullptr;
  ComparisonModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
};

// Shows the window (creating it when it is not open) and activates it, which selects
// " Current generation" and compares the players in the boxes; callers then make their own
// comparison, which is the one left on screen.
CompareWindow& ShowCompareWindow(Workbench& bench);
// The simulation window's comparison button: the SelectedPlayer against the player east of it
// (NeighbourSlot 2), Previous slot.
void CompareSelectedWithEast(Workbench& bench);

}  // namespace zorlan::ui
