#pragma once
// The simulation window's inspection views: the neighbourhood panel, the results grid, the
// board's painting and the mutations log, wired to the window's controls and to what the
// engine reports through it.
#include <QObject>

#include "ui/mutations_window.h"

namespace zorlan::ui {

class SimulationWindow;
class ResultsGrid;
class NeighbourhoodPanel;
class BoardPainting;

class InspectionViews : public QObject {
  Q_OBJECT

 public:
  // Owned by the window (SimulationWindow::Views): the views filter events of the window's
  // controls, so they must be gone before any control is torn down.
  explicit InspectionViews(SimulationWindow& window);

  ResultsGrid& Results() const { return *results_; }
  NeighbourhoodPanel& Panel() const { return *panel_; }
  BoardPainting& Painting() const { return *painting_; }
  MutationsLog& Mutations() { return mutations_; }

 private:
  void Connect(SimulationWindow& window);

  Workbench& bench_;
  ResultsGrid* results_;
  NeighbourhoodPanel* panel_;
  BoardPainting* painting_;
  MutationsLog mutations_;
};

}  // namespace zorlan::ui
