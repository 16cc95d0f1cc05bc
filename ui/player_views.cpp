/*
 * Creates the views that inspect a run and connects the simulation window's signals to them. The
 * constructor builds the grid, the panel and the painting in that order, and Connect then maps
 * signals to calls on the results grid, the neighbourhood panel and the mutations log. The views
 * share state through bench_, whose details and mutations windows may be absent.
 */
#include "ui/player_views.h"

#include <QGroupBox>
#include <QLineEdit>

#include "ui/board_painting.h"
#include "ui/details_window.h"
#include "ui/neighbourhood_panel.h"
#include "ui/results_grid.h"
#include "ui/simulation_window.h"
#include "ui/workbench.h"

namespace zorlan::ui {

// The results grid comes first because the panel takes it, and the panel before the painting for
// the same reason. Members are initialised in the order the header declares them, so that order
// must be kept.
InspectionViews::InspectionViews(SimulationWindow& window)
    : bench_(window.Bench()),
      results_(new ResultsGrid(bench_, window.ResultsGrid(), this)),
      panel_(new NeighbourhoodPanel(bench_, *results_, window.NeighbourhoodFrame())),
      painting_(new BoardPainting(bench_, window.Board(), window.SelectedStrategyBox(), window.FillButton(), *panel_,
                                  this)),
      mutations_(bench_, &window) {
  window.SetMutationLog(&mutations_);
  Connect(window);
  panel_->ShowNeighbourhood(false, Previous);
}

void InspectionViews::Connect(SimulationWindow& window) {
  connect(&window, &SimulationWindow::runStarting, this, [this] { results_->TakeRecordMode(bench_.store); });
  connect(&window, &SimulationWindow::runSettingsFrozen, this, [this](bool meetingsChanged) {
    results_->RunSettingsFrozen(meetingsChanged);
    if (bench_.details) bench_.details->RunSettingsFrozen(bench_.store.settings.meetingsPerGeneration);
  });
  connect(&window, &SimulationWindow::resultsCleared, this, [this] {
    // The cleared corner cell takes the colours the panel's current-strategy box has at that
    // moment.
    const QPalette central = panel_->CurrentStrategyBox()->palette();
    results_->ClearGeneration(central.color(QPalette::Base), central.color(QPalette::Text));
  });
  connect(&window, &SimulationWindow::meetingShown, results_, &ResultsGrid::ShowMeeting);
  // The centre's entrepreneur flag is read from Current: it is right before the first
  // generation has snapshot any Previous slot, and the same afterwards.
  connect(&window, &SimulationWindow::panelRefreshRequested, this, [this] { panel_->ShowNeighbourhood(false, Current); });
  connect(&window, &SimulationWindow::boardDrawn, panel_, &NeighbourhoodPanel::FillNeighbourhoodPanel);
  connect(&window, &SimulationWindow::mutationLogCleared, this, [this] { mutations_.Clear(); });
  connect(&window, &SimulationWindow::mutationsShowRequested, this, [this] { mutations_.Window().show(); });
  connect(&window, &SimulationWindow::mutationsViewChanged, this, [this](bool checked) {
    // Unchecking just hides an existing window; showing it comes with mutationsShowRequested.
    if (!checked && bench_.mutations) bench_.mutations->hide();
  });
  connect(&window, &SimulationWindow::worldRefilled, this,
          [this] { results_->FillResults(bench_.store.run.selectedPlayer); });
}

}  // namespace zorlan::ui
