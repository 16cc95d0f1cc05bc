#pragma once
// "Cooperation History": the clients' (green) and entrepreneurs' (red) average cooperation at
// every generation the check period divides, over the whole run since the world was opened or
// refilled (a long run at evenly spaced samples), with optional average lines and a mark at
// the generation shown. It follows the run as it goes (redrawn at most once a frame), the
// generation shown and a new world. A click on the chart goes to the generation under the
// pointer, or to the nearest one the history keeps.
#include <QWidget>

class QCheckBox;
class QLabel;

namespace zorlan::ui {

struct Workbench;
class FunctionPlot;
class FramePacer;

class CooperationWindow : public QWidget {
  Q_OBJECT
 public:
  explicit CooperationWindow(Workbench& bench, QWidget* parent = nullptr);
  void DrawChart();
  // The chart redrawn now, or at the end of the frame while a run is on.
  void DrawChartSoon();
  Workbench& Bench() const { return bench_; }
  FunctionPlot* Chart() const { return chart_; }

 private:
  void DrawAxes();
  void ShowGenerationAt(double x);

  Workbench& bench_;
  FramePacer* pacer_ = nullptr;
  FunctionPlot* chart_ = nullptr;
  QCheckBox* showSamples_ = nullptr;
  QCheckBox* average_ = nullptr;
  QLabel* green_ = nullptr;
  QLabel* red_ = nullptr;
  double first_ = 0, last_ = 1;  // the generations at the chart's ends
};

// "Cooper.": the window is closed if open and opened afresh.
CooperationWindow& OpenCooperationWindow(Workbench& bench);

}  // namespace zorlan::ui
