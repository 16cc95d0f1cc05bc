#pragma once
// The simulation window `frmPartidas` ("World"): the board, the run's controls and the menus
// whose check marks mirror the store's SimulationOptions. The window keeps no simulation state:
// every control writes the store and is refreshed from it.
//
// Control arrays take their index after the name: `mnuOpcion0`..`mnuOpcion8`, `mnuRegla0`..
// `mnuRegla2`, `mnuSuma0`..`mnuSuma2`, `chkSen0`..`chkSen2`; those are the object names.
//
// Later windows hang onto this one: the neighbourhood panel goes into NeighbourhoodFrame(), the
// results grid's model onto ResultsGrid(), board mouse actions onto Board()'s signals, and the
// engine's hooks arrive as the signals below.
#include <QMainWindow>

#include "engine/observers.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTableView;
class QTimer;

namespace zorlan::ui {

struct Workbench;
class BoardModel;
class BoardView;

class SimulationWindow : public QMainWindow, public SimulationObserver {
  Q_OBJECT

 public:
  // Lays out the board for the store's world and draws it; the store has been opened
  // (OpenSimulation) by whoever created the world.
  explicit SimulationWindow(Workbench& bench, QWidget* parent = nullptr);
  ~SimulationWindow() override;

  EngineObservers Observers();
  void SetMutationLog(MutationLog* log) { mutationLog_ = log; }

  // The start button pressed with a mouse button (the left one runs on the timer, any other
  // runs one generation, either stops a run). The timer follows the store's run.
  void PressStart(Qt::MouseButton button);
  // "New": the left button random genomes, the right one by the distribution shares.
  void PressNew(Qt::MouseButton button);
  // Stops the timer and the run.
  void StopRunning();
  // The timer follows RunControl::running.
  void SyncTimer();
  // Every check mark, the iterations bar and the index boxes from the store.
  void RefreshFromStore();
  // File > "Save as": options word encoded, path asked, world saved.
  void SaveAs();

  BoardView* Board() const { return board_; }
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
  Workbench& Bench() const { return bench_; }

  // SimulationObserver
  void RunSettingsFrozen(bool meetingsChanged) override;
  void GenerationCounted() override;
  void GenerationStarting() override;
  void SelectedPlayerMet(const SelectedMeeting& meeting) override;
  void NeighboursChanged() override;
  void MutationLogCleared() override;
  void MutationLogCompleted() override;
  void GenerationPlayed() override;
  void GenerationTimed(double seconds) override;
  void WorldRefilled() override;
  void ParametersCommitted() override;
  // The board takes every player's colours anew; the panel follows.
  void DrawBoard();
  // The threshold labels from the store's parameters.
  void ShowThresholds();

 signals:
  void runSettingsFrozen(bool meetingsChanged);
  void resultsCleared();
  void meetingShown(const zorlan::SelectedMeeting& meeting);
  void panelRefreshRequested();
  void mutationLogCleared();
  void mutationsShowRequested();
  // View > "Mutations" was toggled; unchecked hides the mutations window.
  void mutationsViewChanged(bool checked);
  // "New" refilled the world: the board is redrawn; panel and results follow.
  void worldRefilled();
  // The start button was pressed while the run is off: the run's settings are about to freeze.
  void runStarting();
  // The board took its players' colours anew.
  void boardDrawn();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildControls();
  void BuildMenus();
  void ToggleOption(int index, bool checked);

  Workbench& bench_;
  MutationLog* mutationLog_ = nullptr;
  BoardModel* boardModel_ = nullptr;
  BoardView* board_ = nullptr;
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
  QLabel* time_ = nullptr;
  QLabel* thresholds_[3] = {};
  QCheckBox* indexChecks_[3] = {};
  QAction* viewMutations_ = nullptr;
  QAction* options_[9] = {};
  QAction* rules_[3] = {};
  QAction* sums_[3] = {};
  QAction* payoffsItem_ = nullptr;
  QTimer* timer_ = nullptr;
};

// Closes the simulation window if one is open and opens a new one on the store's world.
SimulationWindow* OpenSimulationWindow(Workbench& bench);

}  // namespace zorlan::ui
