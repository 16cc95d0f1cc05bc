#pragma once
// The simulation window's player views: the neighbourhood panel, the results grid, the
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

class PlayerViews : public QObject {
  Q_OBJECT

 public:
  // Owned by the window (SimulationWindow::Views): the views filter events of the window's
  // controls, so they must be gone before any control is torn down.
  explicit PlayerViews(SimulationWindow& window);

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
