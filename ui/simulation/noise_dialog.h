#pragma once
// Transition rules > "Fermi noise K…" of the simulation window `frmRuido`: the noise K the
// Fermi rule divides the pay-off difference by. OK takes a number the noise setting takes and
// refuses any other in one line under the box, leaving the noise as it was.
#include <QDialog>

class QLabel;
class QLineEdit;

namespace zorlan::ui {

struct Workbench;

class NoiseDialog : public QDialog {
  Q_OBJECT

 public:
  NoiseDialog(Workbench& bench, QWidget* parent);

 private:
  void TakeNoise();

  Workbench& bench_;
  QLineEdit* noise_ = nullptr;
  QLabel* refusal_ = nullptr;
};

// Opens the dialog over `parent`, modal to it.
NoiseDialog* AskNoise(Workbench& bench, QWidget* parent);

}  // namespace zorlan::ui
