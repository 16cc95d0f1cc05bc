#pragma once
// "Cooperation History": the clients' (green) and entrepreneurs' (red) average cooperation
// per sampled generation, with optional average lines. It shows the history as it stood when
// last drawn; it does not follow the run. A click on the chart goes back to the sampled
// generation nearest to it in the run's history.
#include <QWidget>

class QCheckBox;
class QLabel;

namespace zorlan::ui {

struct Workbench;
class FunctionPlot;

class CooperationWindow : public QWidget {
  Q_OBJECT
 public:
  explicit CooperationWindow(Workbench& bench, QWidget* parent = nullptr);
  void DrawChart();
  FunctionPlot* Chart() const { return chart_; }

 private:
  void DrawAxes(int period);
  void ShowSampleAt(double x);

  Workbench& bench_;
  FunctionPlot* chart_ = nullptr;
  QCheckBox* history_ = nullptr;
  QCheckBox* average_ = nullptr;
  QLabel* green_ = nullptr;
  QLabel* red_ = nullptr;
  int period_ = 1;   // the CoopCheckPeriod the chart was drawn with
  int samples_ = 0;  // the samples it draws
};

// "Cooper.": the window is closed if open and opened afresh.
CooperationWindow& OpenCooperationWindow(Workbench& bench);

}  // namespace zorlan::ui
