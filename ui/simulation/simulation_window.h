#pragma once
// The simulation window `frmPartidas` ("World"): the board, the run's controls and the menus
// whose check marks mirror the store's SimulationOptions. The window keeps no simulation state:
// every control changes the world through the document, and the slots below redraw from the
// store when the document says what changed.
//
// Control arrays take their index after the name: `mnuOpcion0`..`mnuOpcion10`, `mnuRegla0`..
// `mnuRegla2`, `mnuSuma0`..`mnuSuma2`, `chkSen0`..`chkSen2`; those are the object names.
//
// The player views live in this window: the neighbourhood panel in NeighbourhoodFrame(),
// the results grid's model on ResultsGrid(), board mouse actions on Board()'s signals.
#include <QList>
#include <QMainWindow>
#include <memory>

#include "engine/simulation_options.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QTableView;
class QTimer;

namespace zorlan {
struct PopulationStore;
}

namespace zorlan::ui {

struct Workbench;
class BoardModel;
class BoardView;
class PlayerViews;
class HistoryTimeline;
class SpeedControl;
class RepaintPacer;

class SimulationWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Lays out the board for the store's world and draws it; the simulation has been opened on
  // the world by whoever created it.
  explicit SimulationWindow(Workbench& bench, QWidget* parent = nullptr);
  ~SimulationWindow() override;

  // The start button pressed with a mouse button (the left one runs on the timer, any other
  // runs one generation, either stops a run).
  void PressStart(Qt::MouseButton button);
  // "New": the left button random genomes, the right one by the distribution shares.
  void PressNew(Qt::MouseButton button);
  // Stops the run.
  void StopRunning();
  // File > "Save as": options word encoded, path asked, world saved.
  void SaveAs();

  // What the window redraws from the store.
  // The seed caption beside the generation counter.
  void ShowSeed();
  // The timer and the start button's picture follow RunControl::running.
  void SyncTimer();
  // Every check mark, the iterations bar and the index boxes.
  void RefreshFromStore();
  void ShowGenerationCount();
  void ClearGenerationCount();
  void ShowGenerationTime(double seconds);
  // The three threshold labels.
  void ShowThresholds();
  // `txtSeleccionada`: the SelectedStrategy's sensibilities on its colours.
  void ShowSelectedStrategy();
  // The board takes every player's colours anew.
  void DrawBoard();
  // The board cells of these players take their colours anew; every cell when none is listed.
  void DrawPlayers(const QList<int>& players);
  // Another generation of the history is shown: every control from the store.
  void ShowGenerationShown();

  BoardView* Board() const { return board_; }
  HistoryTimeline* Timeline() const { return timeline_; }
  BoardModel* BoardCells() const { return boardModel_; }
  QGroupBox* NeighbourhoodFrame() const { return neighbourhoodFrame_; }
  QTableView* ResultsGrid() const { return results_; }
  QLineEdit* SelectedStrategyBox() const { return selected_; }
  QPushButton* PayoffsButton() const { return payoffs_; }
  QPushButton* CooperationButton() const { return cooperation_; }
  QPushButton* CompareButton() const { return compare_; }
  QPushButton* NewButton() const { return new_; }
  QPushButton* FillButton() const { return fill_; }
  QPushButton* NeighbourhoodsButton() const { return neighbourhoods_; }
  QPushButton* StartButton() const { return start_; }
  QAction* PayoffsMenuItem() const { return payoffsItem_; }
  QTimer* GenerationTimer() const { return timer_; }
  SpeedControl* Speed() const { return speed_; }
  // Holds the window's repaints to one a frame while the run is on.
  RepaintPacer* Pacer() const { return pacer_; }
  Workbench& Bench() const { return bench_; }
  PlayerViews& Views() const { return *views_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  const PopulationStore& Store() const;
  QWidget* BuildControls();
  void BuildMenus();
  void AddOptionItems(OptionMenu which, QMenu* menu);

  Workbench& bench_;
  BoardModel* boardModel_ = nullptr;
  BoardView* board_ = nullptr;
  HistoryTimeline* timeline_ = nullptr;
  QGroupBox* neighbourhoodFrame_ = nullptr;
  QTableView* results_ = nullptr;
  QLineEdit* selected_ = nullptr;
  QPushButton* payoffs_ = nullptr;
  QPushButton* cooperation_ = nullptr;
  QPushButton* compare_ = nullptr;
  QPushButton* new_ = nullptr;
  QPushButton* fill_ = nullptr;
  QPushButton* neighbourhoods_ = nullptr;
  QPushButton* start_ = nullptr;
  QScrollBar* iterations_ = nullptr;
  QLineEdit* iterationsText_ = nullptr;
  QLabel* generation_ = nullptr;
  QLabel* seed_ = nullptr;
  QLabel* time_ = nullptr;
  QLabel* thresholds_[3] = {};
  QCheckBox* indexChecks_[3] = {};
  QAction* optionItems_[kOptionCount] = {};  // one per row of kOptionRows
  QAction* rules_[std::size(kTransitionRules)] = {};
  QAction* sums_[3] = {};
  QAction* payoffsItem_ = nullptr;
  QTimer* timer_ = nullptr;
  SpeedControl* speed_ = nullptr;
  RepaintPacer* pacer_ = nullptr;
  bool startShowsPause_ = false;  // the start button's picture: pause while the run is on
  // A member, so destroyed when this class's destructor ends: before the base classes tear
  // down the controls whose events the views filter.
  std::unique_ptr<PlayerViews> views_;
};

// Closes the simulation window if one is open and opens a new one on the store's world.
SimulationWindow* OpenSimulationWindow(Workbench& bench);

// A window of the program just shown goes where it is wholly on the screen and, where the
// screen has room, clear of the simulation window's board.
void PlaceBesideBoard(const Workbench& bench, QWidget* window);

}  // namespace zorlan::ui
