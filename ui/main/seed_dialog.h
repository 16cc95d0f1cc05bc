#pragma once
// Options > "Fixed seed…" of the simulation window `frmSemilla`: where the program's one random
// generator takes its seeds, "From the clock" or a fixed seed 0..4294967295. The choice holds
// from the next re-seed on: the next generation, "New", and "Start" in the main window. The
// caption beside the generation counter shows the choice in force.
#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zorlan {
struct PopulationStore;
}

namespace zorlan::ui {

struct Workbench;

// "seed 12345" with a fixed seed; from the clock "seed: clock 2746183211", the seed the last
// generation (or else the world) started from, which a user can copy to play it again, or
// "seed: clock" before there is one.
QString SeedCaption(const PopulationStore& s);
// A seed as typed: decimal digits, blanks around them allowed, 0..4294967295.
std::optional<uint32_t> SeedFromText(const QString& text);

class SeedDialog : public QDialog {
  Q_OBJECT

 public:
  // Shows the store's choice; from the clock the box offers the last seed.
  SeedDialog(Workbench& bench, QWidget* parent);

 private:
  // OK only for the clock or a seed the box holds.
  void AllowChoice();
  void TakeChoice();

  Workbench& bench_;
  QRadioButton* clock_ = nullptr;
  QRadioButton* fixed_ = nullptr;
  QLineEdit* seed_ = nullptr;
  QPushButton* ok_ = nullptr;
};

// Opens the dialog over `parent`, modal to it; OK sets the seed mode through the document.
SeedDialog* AskFixedSeed(Workbench& bench, QWidget* parent);

}  // namespace zorlan::ui
