/*
 * Asks for the noise in a small dialog and writes it to the document only after it has passed the
 * setting's check. The box starts with the store's value, and OK leads to TakeNoise, which either
 * shows why the text is refused and stays open, or sets the noise and closes. Cancel closes
 * without touching the document.
 */
#include "ui/simulation/noise_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/numeric_settings.h"
#include "engine/population_store.h"
#include "ui/widgets/box_slider.h"
#include "ui/widgets/named.h"
#include "ui/widgets/twips.h"
#include "ui/workbench.h"

namespace zorlan::ui {

NoiseDialog::NoiseDialog(Workbench& bench, QWidget* parent) : QDialog(parent), bench_(bench) {
  setObjectName("frmRuido");
  setWindowTitle(kNoiseSetting.caption);
  // The label shows the accepted range, taken from the same setting that TakeNoise checks against.
  auto* label = new QLabel(QString("%1 (%2)").arg(kNoiseSetting.caption, RangeText(kNoiseSetting.range).c_str()), this);
  noise_ = Named<QLineEdit>("txtRuido", this);
  noise_->setMinimumWidth(Twips(1200));
  noise_->setText(NumberText(bench_.document.Store().parameters.noise));
  label->setBuddy(noise_);
  refusal_ = Named<QLabel>("lblRechazo", this);
  auto* ok = Named<QPushButton>("cmdAceptar", "OK", this);
  auto* cancel = Named<QPushButton>("cmdCancelar", "Cancel", this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &NoiseDialog::TakeNoise);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QGridLayout(this);
  layout->addWidget(label, 0, 0);
  layout->addWidget(noise_, 0, 1);
  layout->addWidget(refusal_, 1, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons, 2, 0, 1, 2);
}

// Text that is no number and a number outside the setting end in the same refusal. The optional is
// read only after it is known to hold a value.
void NoiseDialog::TakeNoise() {
  const std::optional<float> noise = ParseNumber(noise_->text());
  if (!noise || !Takes(kNoiseSetting, *noise)) {
    refusal_->setText(QString("%1 must be a number %2").arg(kNoiseSetting.caption, RangeText(kNoiseSetting.range).c_str()));
    return;
  }
  bench_.document.SetNoise(*noise);
  accept();
}

// Returns while the dialog is still open; it deletes itself on closing, so the pointer is good
// only until then.
NoiseDialog* AskNoise(Workbench& bench, QWidget* parent) {
  auto* dialog = new NoiseDialog(bench, parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  return dialog;
}

}  // namespace zorlan::ui
