/*
 * Shows the neighbourhood settings held in the store and passes the user's choices to the
 * document, keeping no copy of its own. Refresh is the one path from store to controls; it runs at
 * construction and before each showing. Clicks and bar moves go the other way, through
 * SelectNeighbourhoodType and SetReserve. The workbench holds one dialog, which later requests
 * bring forward again.
 */
#include "ui/main/neighbourhoods_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "engine/neighbourhoods.h"
#include "ui/document_connections.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/named.h"
#include "ui/widgets/twips.h"
#include "ui/workbench.h"

namespace zorlan::ui {

NeighbourhoodsDialog::NeighbourhoodsDialog(Workbench& bench, QWidget* parent)
    : QDialog(parent), bench_(bench) {
  setObjectName("frmVecindarios");
  setWindowTitle("Neighbourhoods");
  setModal(false);

  auto* typeColumn = new QVBoxLayout;
  types_ = new QButtonGroup(this);
  for (int t = 0; t < static_cast<int>(kNeighbourhoodTypes.size()); ++t) {
    auto* option = Named<QRadioButton>(QString("optTipo%1").arg(t), kNeighbourhoodTypes[t].caption, this);
    // The button id is the index of the type, which lets the click handler pass it on and Refresh
    // find the button again.
    types_->addButton(option, t);
    typeColumn->addWidget(option);
  }
  // idClicked comes from user clicks only, so the setChecked in Refresh does not write the choice
  // back.
  connect(types_, &QButtonGroup::idClicked, this, [this](int type) { bench_.document.SelectNeighbourhoodType(type); });

  auto* picture = Named<QGroupBox>("fraDibujo", this);
  auto* cells = new QGridLayout(picture);
  for (int k = 0; k < kSlotCount; ++k) {
    slots_[k] = Named<QLineEdit>(QString("txtVecino%1").arg(k), picture);
    slots_[k]->setReadOnly(true);
    slots_[k]->setAlignment(Qt::AlignCenter);
    slots_[k]->setFixedWidth(Twips(450));
    // Slot offsets count from the centre of the 5 x 5 picture, so adding 2 makes grid positions:
    // offset (-1, 2) lands in row 1, column 4. Position (2, 2) is left for the centre label.
    cells->addWidget(slots_[k], kSlotOffsets[k].row + 2, kSlotOffsets[k].column + 2);
  }
  auto* centre = Named<QLabel>("lblCentro", "X", picture);
  centre->setAlignment(Qt::AlignCenter);
  cells->addWidget(centre, 2, 2);

  auto* reserveCaption = Named<QLabel>("lblRepes", "Repes", this);
  reserve_ = Named<QScrollBar>("hsbRepes", Qt::Horizontal, this);
  reserve_->setRange(1, kSlotCount);
  reserve_->setPageStep(1);
  reserveText_ = Named<QLineEdit>("txtRepes", this);
  reserveText_->setReadOnly(true);
  reserveText_->setFixedWidth(Twips(500));
  connect(reserve_, &QScrollBar::valueChanged, this, [this](int value) { bench_.document.SetReserve(value); });
  auto* reserveRow = new QHBoxLayout;
  reserveRow->addWidget(reserveCaption);
  reserveRow->addWidget(reserve_, 1);
  reserveRow->addWidget(reserveText_);

  auto* right = new QVBoxLayout;
  right->addWidget(picture);
  right->addLayout(reserveRow);
  right->addStretch();
  auto* top = new QHBoxLayout;
  top->addLayout(typeColumn);
  top->addLayout(right);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  for (int i = 0; i < 3; ++i) {
    statistics_[i] = Named<QLineEdit>(QString("txtEstadistica%1").arg(i), this);
    statistics_[i]->setReadOnly(true);
    layout->addWidget(statistics_[i]);
  }
  NameUncaptionedControls(this);
  Refresh();
  ConnectToDocument(*this);
}

void NeighbourhoodsDialog::Refresh() {
  const Settings& settings = bench_.document.Store().settings;
  // The stored byte also carries the same-neighbours bit. It is masked out because the type lookup
  // and the picture work on the bare code.
  const uint8_t code = settings.neighbourhoodSelected & ~kSameNeighboursBit;
  const int type = TypeOfCode(code);
  if (type >= 0) {
    types_->button(type)->setChecked(true);
  } else if (QAbstractButton* checked = types_->checkedButton()) {
    // A code that matches no type must leave no button checked. An exclusive group refuses to
    // uncheck its current button, so exclusivity is lifted for that one step.
    types_->setExclusive(false);
    checked->setChecked(false);
    types_->setExclusive(true);
  }
  ShowPicture(code);
  {
    // Stops a value that came from the store from being sent back through SetReserve.
    const QSignalBlocker quiet(reserve_);
    reserve_->setValue(settings.repeatReserve);
  }
  // Shows the stored number itself, even where the bar has limited it to its range.
  reserveText_->setText(QString::number(settings.repeatReserve));
  const auto texts = NeighbourhoodStatistics(bench_.document.Store());
  for (int i = 0; i < 3; ++i) statistics_[i]->setText(QString::fromStdString(texts[i]));
}

void NeighbourhoodsDialog::ShowPicture(uint8_t code) {
  // Slots the new code does not use would otherwise keep the text of the previous type.
  for (QLineEdit* box : slots_) box->clear();
  for (int k : PlayedSlots(code)) {
    slots_[k]->setText(QString::number(k));
    // Each listed slot is shown together with its partner twelve further on, 3 with 15 for
    // instance. Listed slots must therefore stay below 12 to remain within the 24 boxes.
    slots_[k + 12]->setText(QString::number(k + 12));
  }
  for (int k : RandomSlots(code)) {
    slots_[k]->setText("?");
    slots_[k + 12]->setText("?");
  }
}

void NeighbourhoodsDialog::showEvent(QShowEvent* event) {
  // Filled before the dialog appears, so that it opens on the store's current settings.
  Refresh();
  QDialog::showEvent(event);
}

NeighbourhoodsDialog* ShowNeighbourhoodsDialog(Workbench& bench, QWidget* parent) {
  // The parent counts only when the dialog is created; a later call with another parent does not
  // move it.
  if (!bench.neighbourhoods) bench.neighbourhoods = new NeighbourhoodsDialog(bench, parent);
  bench.neighbourhoods->show();
  bench.neighbourhoods->raise();
  bench.neighbourhoods->activateWindow();
  return bench.neighbourhoods;
}

}  // namespace zorlan::ui
