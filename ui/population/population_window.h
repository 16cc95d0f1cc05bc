#pragma once
// "Population": the strategies present now, the most held first, with their colours, their
// library names, their holders among clients and entrepreneurs and their mean score; a chart
// of the shares of the leading ones over the generations, marking the generation shown; the
// strategy selected framed on the simulation window's board. It redraws from the store when the
// document says the genomes changed, at most once a frame while a run is on.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <optional>

class QLabel;
class QMenu;
class QTableView;

namespace zorlan::ui {

struct Workbench;
class BoardHighlight;
class FramePacer;
class FunctionPlot;
class PopulationModel;
class SimulationWindow;

class PopulationWindow : public QWidget {
  Q_OBJECT

 public:
  explicit PopulationWindow(Workbench& bench, QWidget* parent = nullptr);
  ~PopulationWindow() override;

  // The census taken anew, the strategy selected kept selected while players hold it, the
  // chart and the board's frame redrawn.
  void ShowPopulation();
  // The same now, or at the end of the frame while a run is on.
  void ShowPopulationSoon();

  Workbench& Bench() const { return bench_; }
  QTableView* Table() const { return table_; }
  const PopulationModel& Model() const { return *model_; }
  FunctionPlot* Chart() const { return chart_; }
  // The frame on the board; null while no strategy is selected.
  const BoardHighlight* Highlight() const;

 private:
  void Selected();
  void DrawShares();
  void FrameSelectedOnBoard();

  Workbench& bench_;
  FramePacer* pacer_ = nullptr;
  QLabel* header_ = nullptr;
  PopulationModel* model_ = nullptr;
  QTableView* table_ = nullptr;
  FunctionPlot* chart_ = nullptr;
  QPointer<BoardHighlight> highlight_;  // on the board of the simulation window open
  std::optional<uint64_t> selected_;    // StrategyId of the strategy the user selected
  bool refreshing_ = false;             // the table is being refilled: its selection is not the user's
};

// View > "Population": the window shown, created when it is not open.
PopulationWindow& OpenPopulationWindow(Workbench& bench);
// The View menu's item for it.
void AddPopulationItem(SimulationWindow& window, QMenu& view);

}  // namespace zorlan::ui
