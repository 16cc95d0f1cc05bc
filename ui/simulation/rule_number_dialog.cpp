/*
 * Edits one number of a transition rule, with the RuleNumber passed in deciding which. That
 * description supplies the caption, the range, the object names and the member of the simulation
 * parameters, so the same dialog serves each rule number. The text goes through parsing and the
 * range check before the document is changed; a refusal leaves the dialog open.
 */
#include "ui/simulation/rule_number_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/population_store.h"
#include "ui/widgets/box_slider.h"
#include "ui/widgets/named.h"
#include "ui/widgets/twips.h"
#include "ui/workbench.h"

namespace zorlan::ui {

// The description is kept by reference and read again on OK, so it must outlive the dialog, as the
// constants in the header do.
RuleNumberDialog::RuleNumberDialog(Workbench& bench, const RuleNumber& number, QWidget* parent)
    : QDialog(parent), bench_(bench), number_(number) {
  const NumberSetting& setting = *number.setting;
  setObjectName(number.dialogName);
  setWindowTitle(QString::fromUtf8(setting.caption));
  auto* label = new QLabel(QString::fromUtf8("%1 (%2)").arg(setting.caption, RangeText(setting.range).c_str()), this);
  box_ = Named<QLineEdit>(number.boxName, this);
  box_->setMinimumWidth(Twips(1200));
  // The pointer to member picks the field out of the store's current parameters.
  box_->setText(NumberText(bench_.document.Store().parameters.*number.value));
  label->setBuddy(box_);
  refusal_ = Named<QLabel>("lblRechazo", this);
  auto* ok = Named<QPushButton>("cmdAceptar", "OK", this);
  auto* cancel = Named<QPushButton>("cmdCancelar", "Cancel", this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &RuleNumberDialog::TakeNumber);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QGridLayout(this);
  layout->addWidget(label, 0, 0);
  layout->addWidget(box_, 0, 1);
  layout->addWidget(refusal_, 1, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons, 2, 0, 1, 2);
}

// The same pointer to member tells the document which parameter to set, so the number read at
// opening is the one written.
void RuleNumberDialog::TakeNumber() {
  const NumberSetting& setting = *number_.setting;
  const std::optional<float> value = ParseNumber(box_->text());
  if (!value || !Takes(setting, *value)) {
    refusal_->setText(
        QString::fromUtf8("%1 must be a number %2").arg(setting.caption, RangeText(setting.range).c_str()));
    return;
  }
  bench_.document.SetRuleNumber(number_.value, *value);
  accept();
}

// Does not wait for an answer: the dialog is window-modal and frees itself when closed.
RuleNumberDialog* AskRuleNumber(Workbench& bench, const RuleNumber& number, QWidget* parent) {
  auto* dialog = new RuleNumberDialog(bench, number, parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  return dialog;
}

}  // namespace zorlan::ui
