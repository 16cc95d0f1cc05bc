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
  explicit InspectionViews(SimulationWindow& window);
  // The views of a simulation window, or null.
  static InspectionViews* Of(const SimulationWindow& window);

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
