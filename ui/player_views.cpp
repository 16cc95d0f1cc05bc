/*
 * Builds the simulation window's four inspection views over widgets the window already has, and
 * connects them to the document once all four exist.
 */
#include "ui/player_views.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "engine/population_store.h"
#include "ui/board_painting.h"
#include "ui/document_connections.h"
#include "ui/mutations_window.h"
#include "ui/neighbourhood_panel.h"
#include "ui/results_grid.h"
#include "ui/simulation_window.h"
#include "ui/workbench.h"

namespace zorlan::ui {

InspectionViews::InspectionViews(SimulationWindow& window) : QObject(&window), bench_(window.Bench()) {
  setObjectName("InspectionViews");
  Workbench& bench = bench_;
  results_ = new ResultsGrid(bench, window.ResultsGrid(), this);
  panel_ = new NeighbourhoodPanel(bench, window.NeighbourhoodFrame());
  // Takes the panel by reference, so the panel has to be made first.
  painting_ = new BoardPainting(bench, window.Board(), window.SelectedStrategyBox(), window.FillButton(), *panel_, this);
  mutations_ = new MutationsWindow(bench, &window);
  bench.mutations = mutations_;
  ConnectToDocument(*this);
  panel_->ShowNeighbourhood(Previous);
}

InspectionViews* InspectionViews::Of(const SimulationWindow& window) {
  // Matches the object name set in the constructor, among direct children only; passing the window
  // as QObject parent makes the views one of those.
  return window.findChild<InspectionViews*>("InspectionViews", Qt::FindDirectChildrenOnly);
}

}  // namespace zorlan::ui
