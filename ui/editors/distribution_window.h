#pragma once
// "Distribute strategies": a share and an active mark for each of the twenty library entries,
// written into the entries' PortionWords as the user edits, and the fill of the world by
// those shares.
#include <QWidget>
#include <array>

#include "strategies/genome.h"

class QCheckBox;
class QLineEdit;

namespace zorlan::ui {

struct Workbench;
class BoxSlider;

class DistributionWindow : public QWidget {
  Q_OBJECT
 public:
  explicit DistributionWindow(Workbench& bench, QWidget* parent = nullptr);

  // Every row's PortionWord from its box and check box; the total of the active rows.
  void Recompute();
  // Every row from the store's library.
  void Open();

  Workbench& Bench() const { return bench_; }

 private:
  float RowShare(int row) const;
  void EqualDistribution();
  void FillWorldByShares();

  Workbench& bench_;
  QObject couplings_;  // parent of the window's BoxSliders (see there)
  bool opened_ = false;
  std::array<QCheckBox*, kLibrarySize> active_{};
  std::array<QLineEdit*, kLibrarySize> names_{};
  std::array<BoxSlider*, kLibrarySize> shares_{};
  QLineEdit* totalBox_ = nullptr;  // txtPorcion(20)
  float total_ = 0;                // the active shares' total it shows, in percent
};

// Shows the window, creating it when it is not open.
DistributionWindow& ShowDistributionWindow(Workbench& bench);

}  // namespace zorlan::ui
