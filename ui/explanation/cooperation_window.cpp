#include "ui/explanation/cooperation_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/cooperation_history.h"
#include "engine/number_text.h"
#include "ui/editors/function_plot.h"
#include "ui/exports/image_export.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/window_disposal.h"
#include "ui/workbench.h"

namespace zorlan::ui {

namespace {
const QColor kClients(1, 255, 1);
const QColor kEntrepreneurs(255, 1, 1);
}  // namespace

CooperationWindow::CooperationWindow(Workbench& bench, QWidget* parent) : QWidget(parent), bench_(bench) {
  setObjectName("frmCooperacion");
  setWindowTitle("Cooperation History");
  setAttribute(Qt::WA_DeleteOnClose);
  chart_ = new FunctionPlot(-4, 115, 104, -20);
  chart_->setObjectName("pcbGrafico");
  chart_->setMinimumSize(540, 360);
  AddImageMenu(bench_, *chart_, ExportView::CooperationChart, false);
  history_ = new QCheckBox("Show History");
  history_->setObjectName("chkHistoria");
  history_->setChecked(true);
  average_ = new QCheckBox("Show Average");
  average_->setObjectName("chkPromedio");
  average_->setChecked(true);
  green_ = new QLabel("Average Green");
  green_->setObjectName("lblVerde");
  red_ = new QLabel("Average Red");
  red_->setObjectName("lblRojo");
  connect(history_, &QCheckBox::clicked, this, &CooperationWindow::DrawChart);
  connect(average_, &QCheckBox::clicked, this, &CooperationWindow::DrawChart);
  connect(chart_, &FunctionPlot::Pressed, this, [this](QPointF at, Qt::MouseButton button) {
    if (button == Qt::LeftButton) ShowSampleAt(at.x());
  });

  auto* controls = new QHBoxLayout;
  controls->addWidget(history_);
  controls->addWidget(average_);
  controls->addStretch();
  controls->addWidget(green_);
  controls->addWidget(red_);
  auto* whole = new QVBoxLayout(this);
  whole->addWidget(chart_);
  whole->addLayout(controls);
  DrawChart();
  NameUncaptionedControls(this);
}

void CooperationWindow::DrawAxes(int period) {
  const double p = period;
  chart_->SetScale(-4 * p, 115, 104 * p, -20);
  chart_->Clear();
  chart_->SetPenWidth(2);
  chart_->Line({0, 0}, {100 * p, 0});
  chart_->Line({0, -7}, {0, 100});
  chart_->SetPenWidth(1);
  for (int y = 10; y <= 100; y += 10) chart_->Line({0, double(y)}, {100 * p, double(y)});
  for (int k = 1; k <= 100; ++k) {
    const double foot = k % 10 == 0 ? -7 : k % 2 == 0 ? -5 : 0;
    chart_->Line({k * p, foot}, {k * p, 100});
  }
  chart_->SetPenWidth(2);
  for (int k = 0; k <= 100; k += 10) chart_->Text({k * p - p, -8}, QString::number(k * period));
  chart_->Text({-2 * p, 2}, "0");
  chart_->Text({-3.5 * p, 52}, "0.5");
  chart_->Text({-2 * p, 103}, "1");
  chart_->MakeRoomFor(chart_->Texts());
}

void CooperationWindow::DrawChart() {
  const PopulationStore& s = bench_.document.Store();
  const int period = s.parameters.coopCheckPeriod;
  DrawAxes(period);
  const int n = ChartSampleCount(s);
  period_ = period;
  samples_ = n;
  const QColor colours[2] = {kClients, kEntrepreneurs};
  std::array<float, 2> total{};
  for (int i = 1; i <= n; ++i)
    for (int g = 0; g < 2; ++g) {
      const auto& samples = s.cooperation.history[g];
      if (history_->isChecked())
        chart_->Line({double((i - 1) * period), 100.0f * samples[i - 1]},
                     {double(i * period), 100.0f * samples[i]}, colours[g]);
      total[g] += 100.0f * samples[i];
    }
  std::array<float, 2> average{};
  if (n > 0)
    for (int g = 0; g < 2; ++g) {
      average[g] = total[g] / static_cast<float>(n);
      if (average_->isChecked()) chart_->Line({0, average[g]}, {double(n * period), average[g]}, colours[g]);
    }
  green_->setText("Average Green = " + QString::fromStdString(RoundedText(average[0] / 100.0f, 3)));
  red_->setText("Average Red = " + QString::fromStdString(RoundedText(average[1] / 100.0f, 3)));
}

void CooperationWindow::ShowSampleAt(double x) {
  if (samples_ == 0 || period_ <= 0) return;
  const int sample = std::clamp(static_cast<int>(std::lround(x / period_)), 1, samples_);
  bench_.document.ShowGeneration(sample * period_);
}

CooperationWindow& OpenCooperationWindow(Workbench& bench) {
  DeleteWindow(bench.cooperation.data());
  bench.cooperation = new CooperationWindow(bench);
  bench.cooperation->show();
  return *bench.cooperation;
}

}  // namespace zorlan::ui
