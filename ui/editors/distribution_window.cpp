#include "ui/editors/distribution_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "strategies/fills.h"
#include "strategies/strategy_library.h"
#include "ui/document_connections.h"
#include "ui/selected_strategy.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/box_colours.h"
#include "ui/widgets/box_slider.h"
#include "ui/workbench.h"

namespace zorlan::ui {

DistributionWindow::DistributionWindow(Workbench& bench, QWidget* parent) : QWidget(parent), bench_(bench) {
  setObjectName("frmDistribucion");
  setWindowTitle("Distribute strategies");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* grid = new QGridLayout(this);
  for (int i = 0; i < kLibrarySize; ++i) {
    active_[i] = new QCheckBox(QString("%1   ( %2 )").arg(i + 1).arg(1 << i));
    active_[i]->setObjectName(QString("chkActivo%1").arg(i));
    connect(active_[i], &QCheckBox::clicked, this, &DistributionWindow::Recompute);
    names_[i] = new QLineEdit;
    names_[i]->setObjectName(QString("txtEstrategia%1").arg(i));
    names_[i]->setReadOnly(true);
    auto* bar = new QScrollBar(Qt::Horizontal);
    bar->setObjectName(QString("hsbPorcion%1").arg(i));
    bar->setRange(0, 1000);
    bar->setPageStep(10);
    bar->setMinimumWidth(160);
    auto* share = new QLineEdit;
    share->setObjectName(QString("txtPorcion%1").arg(i));
    share->setMaximumWidth(60);
    shares_[i] = new BoxSlider(share, bar, {10, -1, false}, &couplings_);
    connect(bar, &QScrollBar::valueChanged, this, &DistributionWindow::Recompute);
    grid->addWidget(active_[i], i, 0);
    grid->addWidget(names_[i], i, 1);
    grid->addWidget(bar, i, 2);
    grid->addWidget(share, i, 3);
  }
  totalBox_ = new QLineEdit;
  totalBox_->setObjectName("txtPorcion20");
  totalBox_->setReadOnly(true);
  totalBox_->setMaximumWidth(60);
  grid->addWidget(totalBox_, kLibrarySize, 3);

  auto* equal = new QPushButton("Equal distribution");
  equal->setObjectName("cmdIgualar");
  connect(equal, &QPushButton::clicked, this, &DistributionWindow::EqualDistribution);
  auto* fill = new QPushButton("Fill world");
  fill->setObjectName("cmdRepartir");
  connect(fill, &QPushButton::clicked, this, &DistributionWindow::FillWorldByShares);
  auto* ok = new QPushButton("OK");
  ok->setObjectName("cmdAceptar");
  connect(ok, &QPushButton::clicked, this, &QWidget::close);
  grid->addWidget(equal, kLibrarySize + 1, 0);
  grid->addWidget(fill, kLibrarySize + 1, 1);
  grid->addWidget(ok, kLibrarySize + 1, 3);
  Open();
  NameUncaptionedControls(this);
  ConnectToDocument(*this);
}

void DistributionWindow::Open() {
  opened_ = false;  // the rows are not read back while they are written
  const StrategyLibrary& library = bench_.document.Store().library;
  for (int i = 0; i < kLibrarySize; ++i) {
    shares_[i]->Box()->setText("0");
    active_[i]->setChecked(IsActive(library.portionWord[i]));
    {
      // From its start, as when the window is made, so that the bar's move writes the box.
      const QSignalBlocker quiet(shares_[i]->Bar());
      shares_[i]->Bar()->setValue(shares_[i]->Bar()->minimum());
    }
    shares_[i]->Bar()->setValue(Portion(library.portionWord[i]));
    const StrategyRecord& entry = library.entries[i];
    names_[i]->setText(QString::fromStdString(entry.name));
    if (!entry.name.empty())
      ColourBox(names_[i], QColor(entry.colour[0], entry.colour[1], entry.colour[2]),
                QColor(entry.colour[3], entry.colour[4], entry.colour[5]));
  }
  opened_ = true;
  Recompute();
}

// The share a row stands for: the number in its box, or the bar's when the box holds a text
// the bar refused (no number, or beyond 0..100), so the total counts only shares a row can
// hold.
float DistributionWindow::RowShare(int row) const {
  const auto typed = ParseNumber(shares_[row]->Box()->text());
  if (typed && *typed >= 0.0f && *typed <= 100.0f) return *typed;
  return static_cast<float>(shares_[row]->Bar()->value()) / 10.0f;
}

void DistributionWindow::Recompute() {
  if (!opened_) return;
  std::array<float, kLibrarySize> percents{};
  std::array<bool, kLibrarySize> active{};
  std::array<uint16_t, kLibrarySize> words{};
  for (int i = 0; i < kLibrarySize; ++i) {
    percents[i] = RowShare(i);
    active[i] = active_[i]->isChecked();
    words[i] = PortionWordFor(percents[i], active[i]);
  }
  std::array<uint16_t, kLibrarySize>& stored = bench_.document.Store().library.portionWord;
  if (words != stored && !bench_.document.MayChangeWorld()) {
    Open();  // the rows show the shares again
    return;
  }
  stored = words;
  total_ = ActiveTotal(percents, active);
  totalBox_->setText(NumberText(total_));
}

void DistributionWindow::EqualDistribution() {
  std::array<bool, kLibrarySize> active{};
  for (int i = 0; i < kLibrarySize; ++i) active[i] = active_[i]->isChecked();
  const int share = EqualShare(active);
  if (share < 0) return;
  for (int i = 0; i < kLibrarySize; ++i)
    if (active[i]) shares_[i]->Bar()->setValue(share);
}

void DistributionWindow::FillWorldByShares() {
  if (!TotalAllowsFill(total_) || !WorldExists(bench_.document.Store())) return;
  bench_.document.FillWorld(kFillByPortions);
}

DistributionWindow& ShowDistributionWindow(Workbench& bench) {
  if (!bench.distribution) bench.distribution = new DistributionWindow(bench);
  bench.distribution->show();
  bench.distribution->raise();
  return *bench.distribution;
}

}  // namespace zorlan::ui
