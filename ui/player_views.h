#pragma once
// The simulation window's inspection views: the neighbourhood panel, the results grid, the
// board's painting, and the mutations window that logs the generation's mutations. They are
// made with the window and live as long as it does.
#include <QObject>

namespace zorlan::ui {

struct Workbench;
class SimulationWindow;
class ResultsGrid;
class NeighbourhoodPanel;
class BoardPainting;
class MutationsWindow;

class InspectionViews : public QObject {
  Q_OBJECT

 public:
  explicit InspectionViews(SimulationWindow& window);
  // The views of a simulation window, or null.
  static InspectionViews* Of(const SimulationWindow& window);

  Workbench& Bench() const { return bench_; }
  ResultsGrid& Results() const { return *results_; }
  NeighbourhoodPanel& Panel() const { return *panel_; }
  BoardPainting& Painting() const { return *painting_; }
  MutationsWindow& Mutations() const { return *mutations_; }

 private:
  Workbench& bench_;
  ResultsGrid* results_;
  NeighbourhoodPanel* panel_;
  BoardPainting* painting_;
  MutationsWindow* mutations_;
};

}  // namespace zorlan::ui
