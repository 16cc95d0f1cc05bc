/*
 * Lets the user choose between seeds from the clock and a typed fixed seed, and passes the choice
 * to the document. SeedFromText alone decides what counts as a seed; AllowChoice uses it to enable
 * OK, and TakeChoice relies on that when it reads the box again.
 */
#include "ui/main/seed_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "engine/population_store.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/named.h"
#include "ui/widgets/twips.h"
#include "ui/workbench.h"

namespace zorlan::ui {

QString SeedCaption(const PopulationStore& s) {
  if (s.random.fixedSeed) return QString("seed %1").arg(*s.random.fixedSeed);
  const std::optional<uint32_t> last = LastSeed(s.run.seeds);
  return last ? QString("seed: clock %1").arg(*last) : QString("seed: clock");
}

std::optional<uint32_t> SeedFromText(const QString& text) {
  const QString digits = text.trimmed();
  if (digits.isEmpty()) return std::nullopt;
  // The conversion below would also take a leading plus sign, so everything but the ASCII digits
  // is turned away first.
  for (const QChar c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  bool ok = false;
  // Parsed in 64 bits so that 4294967296 is recognised as too large instead of wrapping to 0.
  // Longer numbers that overflow even this are caught by ok.
  const qulonglong value = digits.toULongLong(&ok);
  if (!ok || value > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(value);
}

SeedDialog::SeedDialog(Workbench& bench, QWidget* parent) : QDialog(parent), bench_(bench) {
  setObjectName("frmSemilla");
  setWindowTitle("Fixed seed");
  clock_ = Named<QRadioButton>("optReloj", "From the clock", this);
  fixed_ = Named<QRadioButton>("optSemilla", "Seed (0..4294967295)", this);
  seed_ = Named<QLineEdit>("txtSemilla", this);
  seed_->setMinimumWidth(Twips(1600));
  ok_ = Named<QPushButton>("cmdAceptar", "OK", this);
  auto* cancel = Named<QPushButton>("cmdCancelar", "Cancel", this);
  ok_->setDefault(true);

  const PopulationStore& s = bench_.document.Store();
  const std::optional<uint32_t> shown = s.random.fixedSeed ? s.random.fixedSeed : LastSeed(s.run.seeds);
  if (shown) seed_->setText(QString::number(*shown));
  (s.random.fixedSeed ? fixed_ : clock_)->setChecked(true);

  // The two radio buttons exclude each other, so watching this one catches a switch in either
  // direction.
  connect(clock_, &QRadioButton::toggled, this, &SeedDialog::AllowChoice);
  // Typing a seed implies wanting it. AllowChoice is called as well because setChecked signals
  // nothing when the fixed choice was already on, and the new text still has to be judged.
  connect(seed_, &QLineEdit::textEdited, this, [this] {
    fixed_->setChecked(true);
    AllowChoice();
  });
  connect(ok_, &QPushButton::clicked, this, &SeedDialog::TakeChoice);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QGridLayout(this);
  layout->addWidget(clock_, 0, 0, 1, 2);
  layout->addWidget(fixed_, 1, 0);
  layout->addWidget(seed_, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  layout->addLayout(buttons, 2, 0, 1, 2);
  NameUncaptionedControls(this);
  AllowChoice();
}

void SeedDialog::AllowChoice() { ok_->setEnabled(clock_->isChecked() || SeedFromText(seed_->text())); }

void SeedDialog::TakeChoice() {
  // No value means the clock. Unusable text would also give no value and so silently select the
  // clock, which is why OK must be disabled for it.
  bench_.document.SetFixedSeed(clock_->isChecked() ? std::nullopt : SeedFromText(seed_->text()));
  accept();
}

SeedDialog* AskFixedSeed(Workbench& bench, QWidget* parent) {
  auto* dialog = new SeedDialog(bench, parent);
  // The dialog deletes itself on closing, and open() returns at once, so the returned pointer
  // holds only while the dialog is up.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  return dialog;
}

}  // namespace zorlan::ui
