#pragma once
// "Cooperation History": the clients' (green) and entrepreneurs' (red) average cooperation
// per sampled generation, with optional average lines. It shows the history as it stood when
// last drawn; it does not follow the run.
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

  Workbench& bench_;
  FunctionPlot* chart_ = nullptr;
  QCheckBox* history_ = nullptr;
  QCheckBox* average_ = nullptr;
  QLabel* green_ = nullptr;
  QLabel* red_ = nullptr;
};

// "Cooper.": the window is closed if open and opened afresh.
CooperationWindow& OpenCooperationWindow(Workbench& bench);

}  // namespace zorlan::ui
