#include "ui/document_connections.h"

#include "ui/main/message_box.h"

#include "ui/editors/distribution_window.h"
#include "ui/editors/payoffs_window.h"
#include "ui/editors/strategy_editor.h"
#include "ui/explanation/compare_window.h"
#include "ui/explanation/cooperation_window.h"
#include "ui/explanation/details_window.h"
#include "ui/explanation/mutations_window.h"
#include "ui/explanation/neighbourhood_panel.h"
#include "ui/explanation/player_views.h"
#include "ui/explanation/results_grid.h"
#include "ui/main/main_window.h"
#include "ui/main/message_box.h"
#include "ui/main/neighbourhoods_dialog.h"
#include "ui/population/population_window.h"
#include "ui/simulation/history_timeline.h"
#include "ui/simulation/simulation_window.h"
#include "ui/simulation/speed_control.h"
#include "ui/workbench.h"

namespace zorlan::ui {

namespace {

using D = WorldDocument;

}  // namespace

// The simulation window connects first, so that on a signal both it and its views take, the
// board is redrawn before the panel and the results grid.
void ConnectToDocument(SimulationWindow& w) {
  WorldDocument& d = w.Bench().document;
  // The timer runs while the run is on; the start button shows play or pause.
  QObject::connect(&d, &D::runStateChanged, &w, &SimulationWindow::SyncTimer);
  // The menus' check marks, the iterations bar and the index boxes show the settings.
  QObject::connect(&d, &D::settingsChanged, &w, &SimulationWindow::RefreshFromStore);
  QObject::connect(&d, &D::settingRefused, &w, [&w](const QString& why) { ShowMessage(&w, "Aviso", why); });
  QObject::connect(&d, &D::parametersChanged, &w, &SimulationWindow::ShowThresholds);
  QObject::connect(&d, &D::strategySelected, &w, &SimulationWindow::ShowSelectedStrategy);
  // A generation: its number and its seed as it begins, the board with the genomes it left, its
  // duration. The seed caption also follows a seed chosen, and "New".
  QObject::connect(&d, &D::generationCounted, &w, &SimulationWindow::ShowGenerationCount);
  QObject::connect(&d, &D::seedChanged, &w, &SimulationWindow::ShowSeed);
  QObject::connect(&d, &D::generationPlayed, &w, &SimulationWindow::DrawBoard);
  QObject::connect(&d, &D::generationTimed, &w, &SimulationWindow::ShowGenerationTime);
  QObject::connect(&d, &D::generationPlayed, w.Speed(), [&d, &w] {
    if (!d.Replaying()) w.Speed()->CountGeneration();
  });
  // "New" clears the count (generationCounted showed its 0) and shows the new genomes.
  QObject::connect(&d, &D::worldRefilled, &w, [&w] {
    w.ClearGenerationCount();
    w.DrawBoard();
  });
  // Painted or filled players show their new genomes.
  QObject::connect(&d, &D::genomesChanged, &w, &SimulationWindow::DrawPlayers);
  // Another generation of the history shown: every control shows it; the timeline follows the
  // history and the generation shown.
  QObject::connect(&d, &D::shownGenerationChanged, &w, &SimulationWindow::ShowGenerationShown);
  HistoryTimeline* timeline = w.Timeline();
  QObject::connect(&d, &D::historyChanged, timeline, &HistoryTimeline::Refresh);
  QObject::connect(&d, &D::shownGenerationChanged, timeline, &HistoryTimeline::Refresh);
}

void ConnectToDocument(PlayerViews& v) {
  WorldDocument& d = v.Bench().document;
  const PopulationStore& s = d.Store();
  NeighbourhoodPanel* panel = &v.Panel();
  ResultsGrid* results = &v.Results();
  MutationsWindow* mutations = &v.Mutations();

  // The neighbourhood panel centres on the SelectedPlayer anew when the start button is
  // pressed and when the neighbour lists change (the centre's entrepreneur flag read from
  // Current: right before the first generation has snapshot any Previous slot, and the same
  // afterwards), and when the user chooses another player (from Previous, the slot of the
  // transition it explains). Its boxes follow the genomes and scores: at the end of every
  // generation, after "New" and after a fill of the whole world.
  QObject::connect(&d, &D::runAboutToToggle, panel, [panel] { panel->ShowNeighbourhood(Current); });
  QObject::connect(&d, &D::neighboursChanged, panel, [panel] { panel->ShowNeighbourhood(Current); });
  QObject::connect(&d, &D::selectedPlayerChanged, panel, [panel] { panel->ShowNeighbourhood(Previous); });
  QObject::connect(&d, &D::generationPlayed, panel, &NeighbourhoodPanel::FillNeighbourhoodPanel);
  QObject::connect(&d, &D::worldRefilled, panel, &NeighbourhoodPanel::FillNeighbourhoodPanel);
  QObject::connect(&d, &D::genomesChanged, panel, [panel](const QList<int>& players) {
    if (players.isEmpty()) panel->FillNeighbourhoodPanel();
  });

  // The results grid lists the SelectedPlayer's meetings: recomputed when the user chooses the
  // player and after "New"; during a generation cleared as it starts (its corner in the colours
  // of the panel's current central strategy) and written as the engine plays them. A start
  // gives it a row per meeting of the run and shows the index headers upright; they also
  // follow the record mode the user proposes. Under a rule that draws a neighbour, the rows
  // after the meetings tell how the player updated, from the end of every generation on.
  QObject::connect(&d, &D::selectedPlayerChanged, results, [results, &s] { results->FillResults(s.run.selectedPlayer); });
  QObject::connect(&d, &D::worldRefilled, results, [results, &s] { results->FillResults(s.run.selectedPlayer); });
  QObject::connect(&d, &D::generationStarting, results,
                   [results, panel] {
                     const PanelLook corner = panel->CurrentStrategyColours();
                     results->ClearGeneration(corner.back, corner.text);
                   });
  QObject::connect(&d, &D::selectedPlayerMet, results, &ResultsGrid::ShowMeeting);
  QObject::connect(&d, &D::generationPlayed, results, &ResultsGrid::ShowUpdate);
  QObject::connect(&d, &D::runSettingsFrozen, results, &ResultsGrid::RunSettingsFrozen);
  QObject::connect(&d, &D::settingsChanged, results, &ResultsGrid::ShowIndexHeaders);

  // The mutations window keeps the log of the last generation while View > "Mutations" is on,
  // shows itself once the generation is logged and hides when the view is turned off. Its
  // start button shows the run's state as the simulation window's does.
  QObject::connect(&d, &D::mutationLogCleared, mutations, &MutationsWindow::ClearMutationLog);
  QObject::connect(&d, &D::mutationStarting, mutations, &MutationsWindow::LogBefore);
  QObject::connect(&d, &D::mutationLogged, mutations, &MutationsWindow::LogAfter);
  QObject::connect(&d, &D::mutationLogCompleted, mutations, &MutationsWindow::ShowLog);
  QObject::connect(&d, &D::settingsChanged, mutations, &MutationsWindow::FollowView);
  QObject::connect(&d, &D::runStateChanged, mutations, &MutationsWindow::ShowRunState);

  // A generation of the history about to be played again from its start (its memory not laid
  // out yet): the panel's central strategy boxes describe the SelectedPlayer as it began, the
  // colours the results grid's corner takes, and the grid takes that generation's rows, so that
  // the generation's own signals draw them as they were drawn. Once shown (also the present,
  // with what was changed after its last generation) the panel centres on the SelectedPlayer
  // as the transition left it, as when the user chooses it.
  QObject::connect(&d, &D::showingGeneration, panel, [panel, &s] { panel->DescribeCentralStrategy(s.run.selectedPlayer); });
  QObject::connect(&d, &D::showingGeneration, results, [results] { results->RunSettingsFrozen(true); });
  QObject::connect(&d, &D::shownGenerationChanged, panel, [panel] { panel->ShowNeighbourhood(Previous); });
}

// The interaction details window takes a row per meeting of a new run, its headers upright.
void ConnectToDocument(DetailsWindow& w) {
  const WorldDocument& d = w.Bench().document;
  QObject::connect(&d, &D::runSettingsFrozen, &w,
                   [&w, &d] { w.RunSettingsFrozen(d.Store().settings.meetingsPerGeneration); });
  // At another generation of the history it explains the same meeting as it was then.
  QObject::connect(&d, &D::shownGenerationChanged, &w, &DetailsWindow::ExplainAgain);
}

// The main window's bars show a new world's lattice (a loaded file may carry its own).
void ConnectToDocument(MainWindow& w) {
  QObject::connect(&w.Bench().document, &D::worldReplaced, &w, &MainWindow::ShowStore);
}

// The neighbourhoods dialog shows the type, the reserve and the statistics chosen, also those
// of the generation shown.
void ConnectToDocument(NeighbourhoodsDialog& dialog) {
  QObject::connect(&dialog.Bench().document, &D::settingsChanged, &dialog, &NeighbourhoodsDialog::Refresh);
  QObject::connect(&dialog.Bench().document, &D::shownGenerationChanged, &dialog, &NeighbourhoodsDialog::Refresh);
}

// The pay-offs window and the distribution window show the matrix and the shares as they are
// edited, those of the generation shown, and those of a world created or loaded.
void ConnectToDocument(PayoffsWindow& w) {
  for (auto changed : {&D::matrixChanged, &D::shownGenerationChanged, &D::worldReplaced})
    QObject::connect(&w.Bench().document, changed, &w, &PayoffsWindow::ShowMatrix);
}

void ConnectToDocument(DistributionWindow& w) {
  for (auto changed : {&D::libraryChanged, &D::workingStrategyChanged})
    QObject::connect(&w.Bench().document, changed, &w, &DistributionWindow::ShowLibrary);
  for (auto changed : {&D::shownGenerationChanged, &D::worldReplaced})
    QObject::connect(&w.Bench().document, changed, &w, &DistributionWindow::Open);
}

// The strategy editor lists the library's names, as entries are added and at the generation
// shown (the working strategy it edits is the user's, the same at every generation).
void ConnectToDocument(StrategyEditor& editor) {
  for (auto changed : {&D::libraryChanged, &D::shownGenerationChanged})
    QObject::connect(&editor.Bench().document, changed, &editor, &StrategyEditor::ShowListNames);
}

// The population window counts the strategies anew whenever the genomes change: a generation
// ended (at most once a frame while a run is on), a world was created, loaded or refilled,
// players were painted or filled, another generation of the history is shown or the run went on
// from it (its shares cut back); and when the library changed, whose entries name the strategies.
void ConnectToDocument(PopulationWindow& w) {
  const WorldDocument& d = w.Bench().document;
  QObject::connect(&d, &D::generationPlayed, &w, &PopulationWindow::ShowPopulationSoon);
  for (auto changed : {&D::worldReplaced, &D::worldRefilled, &D::shownGenerationChanged, &D::libraryChanged})
    QObject::connect(&d, changed, &w, &PopulationWindow::ShowPopulation);
  QObject::connect(&d, &D::genomesChanged, &w, &PopulationWindow::ShowPopulation);
}

// The cooperation chart follows the run at most once a frame, the generation shown, and a
// world created, loaded or refilled.
void ConnectToDocument(CooperationWindow& w) {
  const WorldDocument& d = w.Bench().document;
  for (auto changed : {&D::generationPlayed, &D::worldRefilled, &D::shownGenerationChanged})
    QObject::connect(&d, changed, &w, &CooperationWindow::DrawChartSoon);
  QObject::connect(&d, &D::worldReplaced, &w, &CooperationWindow::DrawChart);
}

// The comparison is of two players of the world it was made in: a new world closes it.
void ConnectToDocument(CompareWindow& w) {
  QObject::connect(&w.Bench().document, &D::worldReplaced, &w, &QWidget::close);
}

}  // namespace zorlan::ui
