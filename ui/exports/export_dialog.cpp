/*
 * Builds the form shared by the data and the image export. The constructor makes the scale box
 * only when `scaled` is set; otherwise scale_ stays null and ScaleFactor answers 1. The dialog
 * exports nothing itself: callers connect to accepted() and then read the choice and the scale.
 */
#include "ui/exports/export_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

#include "ui/widgets/named.h"

namespace zorlan::ui {

namespace {

constexpr int kSmallestScale = 10, kLargestScale = 800;  // per cent

}  // namespace

ExportDialog::ExportDialog(QWidget* parent, const QString& title, const QString& choiceCaption,
                           const QStringList& choices, bool scaled)
    : QDialog(parent) {
  setObjectName("dlgExportar");
  setWindowTitle(title);
  setWindowModality(Qt::WindowModal);
  auto* form = new QFormLayout(this);
  choice_ = Named<QComboBox>("cboExportar", this);
  choice_->addItems(choices);
  form->addRow(choiceCaption, choice_);
  if (scaled) {
    scale_ = Named<QSpinBox>("spnEscala", this);
    scale_->setRange(kSmallestScale, kLargestScale);
    scale_->setSingleStep(50);
    scale_->setValue(100);
    scale_->setSuffix(" %");
    scale_->setToolTip("100 % is the size shown");
    form->addRow("Scale", scale_);
  }
  note_ = Named<QLabel>("lblNota", this);
  // Plain text, so a character such as < in a note is shown and not read as markup.
  note_->setTextFormat(Qt::PlainText);
  note_->hide();
  form->addRow(note_);
  auto* buttons = Named<QDialogButtonBox>("botones", QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

// 150 in the box gives 1.5; the box's range keeps the factor between 0.1 and 8.
double ExportDialog::ScaleFactor() const { return scale_ ? scale_->value() / 100.0 : 1.0; }

void ExportDialog::SetNote(const QString& note) {
  note_->setText(note);
  // An empty note hides the label again.
  note_->setVisible(!note.isEmpty());
}

QString ExportDialog::Note() const { return note_->text(); }

}  // namespace zorlan::ui
