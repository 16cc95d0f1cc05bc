/*
 * Creates the player views in dependency order: the board painting takes the panel by reference,
 * so the panel is made before it, and the document is connected once the four pointers are set,
 * since the accessors dereference them.
 */
#include "ui/explanation/player_views.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "engine/population_store.h"
#include "ui/document_connections.h"
#include "ui/explanation/board_painting.h"
#include "ui/explanation/mutations_window.h"
#include "ui/explanation/neighbourhood_panel.h"
#include "ui/explanation/results_grid.h"
#include "ui/simulation/simulation_window.h"
#include "ui/workbench.h"

namespace zorlan::ui {

PlayerViews::PlayerViews(SimulationWindow& window) : bench_(window.Bench()) {
  results_ = new ResultsGrid(bench_, window.ResultsGrid(), this);
  panel_ = new NeighbourhoodPanel(bench_, window.NeighbourhoodFrame());
  painting_ = new BoardPainting(bench_, window.Board(), window.SelectedStrategyBox(), window.FillButton(), *panel_, this);
  mutations_ = new MutationsWindow(bench_, &window);
  bench_.mutations = mutations_;
  ConnectToDocument(*this);
  // Runs last, so the panel starts out centred on the selected player.
  panel_->ShowNeighbourhood(Previous);
}

}  // namespace zorlan::ui
