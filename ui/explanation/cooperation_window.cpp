/*
 * Draws the average cooperation of two groups as percentages against the generation, and turns a
 * left click on the chart into a request to show that generation. DrawChart takes its samples from
 * the run record, sets the ends of the axis in first_ and last_, lets DrawAxes clear and scale the
 * chart from them, and then lays the curves, averages and mark on top. DrawChartSoon puts the
 * pacer in front of DrawChart, while the check boxes call it directly.
 */
#include "ui/explanation/cooperation_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/number_text.h"
#include "engine/run_history.h"
#include "files/run_record.h"
#include "ui/document_connections.h"
#include "ui/editors/function_plot.h"
#include "ui/exports/image_export.h"
#include "ui/simulation/simulation_window.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/frame_pacer.h"
#include "ui/widgets/run_charts.h"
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
  showSamples_ = new QCheckBox("Show History");
  showSamples_->setObjectName("chkHistoria");
  showSamples_->setChecked(true);
  average_ = new QCheckBox("Show Average");
  average_->setObjectName("chkPromedio");
  average_->setChecked(true);
  green_ = new QLabel("Average Green");
  green_->setObjectName("lblVerde");
  red_ = new QLabel("Average Red");
  red_->setObjectName("lblRojo");
  // Qt sends clicked for the user's clicks but not for setChecked, so a change of these boxes made
  // in code needs its own DrawChart.
  connect(showSamples_, &QCheckBox::clicked, this, &CooperationWindow::DrawChart);
  connect(average_, &QCheckBox::clicked, this, &CooperationWindow::DrawChart);
  connect(chart_, &FunctionPlot::Pressed, this, [this](QPointF at, Qt::MouseButton button) {
    if (button == Qt::LeftButton) ShowGenerationAt(at.x());
  });

  auto* controls = new QHBoxLayout;
  controls->addWidget(showSamples_);
  controls->addWidget(average_);
  controls->addStretch();
  controls->addWidget(green_);
  controls->addWidget(red_);
  // Setting the layouts on the window makes it the parent of the chart, boxes and labels, which
  // were created without one, so they are deleted with it.
  auto* whole = new QVBoxLayout(this);
  whole->addWidget(chart_);
  whole->addLayout(controls);
  // The redraw handed to the pacer is DrawChartSoon rather than DrawChart, so the check for a
  // replay is made again when the pacer calls it.
  pacer_ = new FramePacer(this, [this] { return bench_.document.Store().run.running; }, [this] { DrawChartSoon(); });
  DrawChart();
  NameUncaptionedControls(this);
  ConnectToDocument(*this);
}

// A generation played again to show a past one is not drawn: the generation shown is, at the
// end.
void CooperationWindow::DrawChartSoon() {
  if (!bench_.document.Replaying() && pacer_->RunNow()) DrawChart();
}

namespace {

// Points of a line at most: a long run is drawn at evenly spaced samples.
constexpr size_t kMostPoints = 200;

// The run's samples: the cooperation of every generation the check period divides, as the
// record of the run holds them.
std::vector<CooperationSample> SamplesOf(const RunRecord& record, int period) {
  std::vector<CooperationSample> samples;
  // A period of 0 would divide by zero in the remainder below.
  if (period < 1) return samples;
  // With a period of 10, generations 10, 20 and 30 are taken; 0 is left out although its remainder
  // is 0. A missing cooperation value counts as 0, in the curve and in the average.
  for (const GenerationStats& g : record.generations)
    if (g.generation >= period && g.generation % period == 0)
      samples.push_back({g.generation, {g.cooperation[0].value_or(0.0f), g.cooperation[1].value_or(0.0f)}});
  return samples;
}

}  // namespace

// Reads first_ and last_, so they must be set before the call. It clears the chart, so everything
// else has to be drawn after it.
void CooperationWindow::DrawAxes() {
  const double width = last_ - first_;
  // The side margins are shares of the width and leave room for the labels: generations 0 to 100
  // give a chart from -8 to 104.
  chart_->SetScale(first_ - 0.08 * width, 115, last_ + 0.04 * width, -20);
  chart_->Clear();
  chart_->SetPenWidth(2);
  chart_->Line({first_, 0}, {last_, 0});
  chart_->Line({first_, -7}, {first_, 100});
  chart_->SetPenWidth(1);
  for (int y = 10; y <= 100; y += 10) chart_->Line({first_, double(y)}, {last_, double(y)});
  // Ten equal steps; the lines at the fifth and tenth reach down to -7 instead of -5, towards the
  // numbers written under them.
  for (int k = 1; k <= 10; ++k) {
    const double x = first_ + width * k / 10;
    chart_->Line({x, k % 5 == 0 ? -7.0 : -5.0}, {x, 100});
  }
  chart_->SetPenWidth(2);
  for (int k = 0; k <= 10; k += 5) {
    const double x = first_ + width * k / 10;
    chart_->Text({x - 0.02 * width, -8}, QString::number(std::lround(x)));
  }
  chart_->Text({first_ - 0.05 * width, 2}, "0");
  chart_->Text({first_ - 0.08 * width, 52}, "0.5");
  chart_->Text({first_ - 0.05 * width, 103}, "1");
  chart_->MakeRoomFor(chart_->Texts());
}

void CooperationWindow::DrawChart() {
  const WorldDocument& d = bench_.document;
  const std::vector<CooperationSample> samples = SamplesOf(d.Record(), d.Store().parameters.coopCheckPeriod);
  first_ = samples.empty() ? 0 : samples.front().generation;
  // With fewer than two samples the axis is one check period long, and at least 1, to keep the
  // width above zero. With a period of 10, no samples give 0 to 10 and a single sample at 10 gives
  // 10 to 20.
  last_ = samples.size() < 2 ? first_ + std::max<int>(d.Store().parameters.coopCheckPeriod, 1) : samples.back().generation;
  DrawAxes();
  const QColor colours[2] = {kClients, kEntrepreneurs};
  // Only the curves use the thinned samples; the averages below are taken over the full list.
  const std::vector<const CooperationSample*> drawn = EvenlySpaced(samples, kMostPoints);
  if (showSamples_->isChecked()) {
    for (int g = 0; g < 2; ++g) {
      for (size_t i = 1; i < drawn.size(); ++i)
        chart_->Line({double(drawn[i - 1]->generation), 100.0f * drawn[i - 1]->cooperation[g]},
                     {double(drawn[i]->generation), 100.0f * drawn[i]->cooperation[g]}, colours[g]);
      // A single sample has no segment to draw, so it is shown as a dot.
      if (drawn.size() == 1) chart_->Dot({first_, 100.0f * drawn.front()->cooperation[g]}, colours[g]);
    }
  }
  std::array<float, 2> average{};
  // Without samples the loop does not run, which avoids a division by zero and leaves both
  // averages at 0 for the labels.
  for (int g = 0; g < 2 && !samples.empty(); ++g) {
    float total = 0;
    for (const CooperationSample& sample : samples) total += 100.0f * sample.cooperation[g];
    average[g] = total / static_cast<float>(samples.size());
    if (average_->isChecked()) chart_->Line({first_, average[g]}, {last_, average[g]}, colours[g]);
  }
  if (!samples.empty()) MarkShownGeneration(*chart_, d, first_, last_, -3, 108);
  // The averages are percentages for the chart and go back to fractions here: 62.5 is written as
  // 0.625. The labels are filled whether or not the average lines are drawn.
  green_->setText("Average Green = " + QString::fromStdString(RoundedText(average[0] / 100.0f, 3)));
  red_->setText("Average Red = " + QString::fromStdString(RoundedText(average[1] / 100.0f, 3)));
}

// The generation under the pointer, or the nearest one the history keeps.
void CooperationWindow::ShowGenerationAt(double x) {
  const RunHistory& h = bench_.document.History();
  const int kept = RecordedCount(h);
  // The index kept - 1 below needs at least one recorded generation.
  if (kept == 0) return;
  // If the history holds 5 to 40, a click at 17.6 asks for 18 and one at 3.2 asks for 5.
  const auto generation = static_cast<int32_t>(std::clamp<double>(
      std::round(x), RecordedGenerationNumber(h, 0), RecordedGenerationNumber(h, kept - 1)));
  bench_.document.ShowGeneration(generation);
}

CooperationWindow& OpenCooperationWindow(Workbench& bench) {
  DeleteWindow(bench.cooperation.data());
  bench.cooperation = new CooperationWindow(bench);
  bench.cooperation->show();
  PlaceBesideBoard(bench, bench.cooperation);
  return *bench.cooperation;
}

}  // namespace zorlan::ui
