/*
 * Edits the library's portion words, each holding one entry's share in tenths of a percent
 * together with its active mark. The field binder turns a user's edit into a change of one word,
 * made through the document, whose signals lead back to ShowLibrary or Open to redraw from the
 * store. The total, the equal split and the fill work from the stored words, not from the
 * controls.
 */
#include "ui/editors/distribution_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "strategies/field_ranges.h"
#include "strategies/fills.h"
#include "strategies/strategy_library.h"
#include "ui/document_connections.h"
#include "ui/selected_strategy.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/box_colours.h"
#include "ui/workbench.h"

namespace zorlan::ui {

namespace {

using PortionWords = DistributionWindow::PortionWords;

// Portion 125 becomes 12.5 percent, which a bar with scale 10 holds at position 125.
float Percent(uint16_t word) { return static_cast<float>(Portion(word)) / 10.0f; }

std::array<bool, kLibrarySize> ActiveRows(const PortionWords& words) {
  std::array<bool, kLibrarySize> active{};
  for (int i = 0; i < kLibrarySize; ++i) active[i] = IsActive(words[i]);
  return active;
}

float SharesTotal(const PortionWords& words) {
  std::array<float, kLibrarySize> percents{};
  for (int i = 0; i < kLibrarySize; ++i) percents[i] = Percent(words[i]);
  return ActiveTotal(percents, ActiveRows(words));
}

// Row i: its share in percent, in tenths on its bar, and its active mark.
std::vector<NumberField<PortionWords>> ShareFields() {
  std::vector<NumberField<PortionWords>> fields;
  // Share and mark live in one word, so the writer passes the present mark along with the new
  // share; otherwise moving a bar could lose it.
  for (int i = 0; i < kLibrarySize; ++i)
    fields.push_back({"", QString("Porcion%1").arg(i), [i](const PortionWords& w) { return Percent(w[i]); },
                      [i](PortionWords& w, float v) { w[i] = PortionWordFor(v, IsActive(w[i])); }, 10, kShareRange});
  return fields;
}

std::vector<CheckField<PortionWords>> ActiveFields() {
  std::vector<CheckField<PortionWords>> fields;
  // The caption pairs the row's number with its power of two: i = 4 reads 5 ( 16 ).
  for (int i = 0; i < kLibrarySize; ++i)
    fields.push_back({QString("%1   ( %2 )").arg(i + 1).arg(1 << i), QString("Activo%1").arg(i),
                      [i](const PortionWords& w) { return IsActive(w[i]); },
                      [i](PortionWords& w, bool on) { w[i] = PortionWordFor(Percent(w[i]), on); }});
  return fields;
}

}  // namespace

DistributionWindow::DistributionWindow(Workbench& bench, QWidget* parent)
    : QWidget(parent),
      bench_(bench),
      shares_(ShareFields(), ActiveFields(), {10, -1, false}, &couplings_,
              [this](const auto& change) {
                bench_.document.EditLibrary([&](StrategyLibrary& library) { change(library.portionWord); });
              }) {
  setObjectName("frmDistribucion");
  setWindowTitle("Distribute strategies");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* grid = new QGridLayout(this);
  for (int i = 0; i < kLibrarySize; ++i) {
    names_[i] = new QLineEdit;
    names_[i]->setObjectName(QString("txtEstrategia%1").arg(i));
    names_[i]->setReadOnly(true);
    shares_.Bar(i)->setMinimumWidth(160);
    shares_.Box(i)->setMaximumWidth(60);
    // The binder made these controls without a parent; placing them in the grid gives them to the
    // window, so the binder's destructor leaves them alone.
    grid->addWidget(shares_.Check(i), i, 0);
    grid->addWidget(names_[i], i, 1);
    grid->addWidget(shares_.Bar(i), i, 2);
    grid->addWidget(shares_.Box(i), i, 3);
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
  // The binder ignores control signals while filling, so this first display makes no edit.
  Open();
  NameUncaptionedControls(this);
  // Comes last because the connected slots write to the name and total boxes, which must exist by
  // then.
  ConnectToDocument(*this);
}

// ShowAll forgets what the boxes last showed, so even a text that a bar refused is replaced.
void DistributionWindow::Open() {
  shares_.ShowAll(bench_.document.Store().library.portionWord);
  ShowNames();
}

// Rewrites only shares that differ from those shown, so a refused text in another row survives.
void DistributionWindow::ShowLibrary() {
  shares_.Show(bench_.document.Store().library.portionWord);
  ShowNames();
}

void DistributionWindow::ShowNames() {
  const StrategyLibrary& library = bench_.document.Store().library;
  for (int i = 0; i < kLibrarySize; ++i) {
    const StrategyRecord& entry = library.entries[i];
    names_[i]->setText(QString::fromStdString(entry.name));
    if (!entry.name.empty())
      ColourBox(names_[i], QColor(entry.colour[0], entry.colour[1], entry.colour[2]),
                QColor(entry.colour[3], entry.colour[4], entry.colour[5]));
  }
  totalBox_->setText(NumberText(SharesTotal(library.portionWord)));
}

void DistributionWindow::EqualDistribution() {
  PortionWords words = bench_.document.Store().library.portionWord;
  const std::array<bool, kLibrarySize> active = ActiveRows(words);
  std::array<int, kLibrarySize> portions{};
  // The qualified name reaches the core function that this member hides; on false the library
  // stays untouched.
  if (!zorlan::EqualDistribution(active, portions)) return;
  // The assignment replaces the whole word, so the active bit is added back; inactive rows keep
  // their old share.
  for (int i = 0; i < kLibrarySize; ++i)
    if (active[i]) words[i] = static_cast<uint16_t>(portions[i] + kActiveBit);
  bench_.document.EditLibrary([&](StrategyLibrary& library) { library.portionWord = words; });
}

void DistributionWindow::FillWorldByShares() {
  const PopulationStore& s = bench_.document.Store();
  if (!TotalAllowsFill(SharesTotal(s.library.portionWord)) || !WorldExists(s)) return;
  bench_.document.FillWorld(kFillByPortions);
}

DistributionWindow& ShowDistributionWindow(Workbench& bench) {
  // The window has no parent and deletes itself on close; while it is open, a further call only
  // brings it forward.
  if (!bench.distribution) bench.distribution = new DistributionWindow(bench);
  bench.distribution->show();
  bench.distribution->raise();
  return *bench.distribution;
}

}  // namespace zorlan::ui
