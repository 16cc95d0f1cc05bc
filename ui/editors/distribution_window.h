#pragma once
// "Distribute strategies": a share and an active mark for each of the twenty library entries,
// the entries' PortionWords, edited through the document as the user edits them, and the fill
// of the world by those shares.
#include <QWidget>
#include <array>

#include "strategies/genome.h"
#include "ui/editors/field_binder.h"

class QLineEdit;

namespace zorlan::ui {

struct Workbench;

class DistributionWindow : public QWidget {
  Q_OBJECT
 public:
  explicit DistributionWindow(Workbench& bench, QWidget* parent = nullptr);

  using PortionWords = std::array<uint16_t, kLibrarySize>;

  // Every row from the store's library.
  void Open();
  // The rows whose entry changed, and the total of the active shares.
  void ShowLibrary();

  Workbench& Bench() const { return bench_; }

 private:
  void ShowNames();
  void EqualDistribution();
  void FillWorldByShares();

  Workbench& bench_;
  QObject couplings_;  // parent of the window's BoxSliders (see there)
  FieldBinder<PortionWords> shares_;
  std::array<QLineEdit*, kLibrarySize> names_{};
  QLineEdit* totalBox_ = nullptr;  // txtPorcion(20)
};

// Shows the window, creating it when it is not open.
DistributionWindow& ShowDistributionWindow(Workbench& bench);

}  // namespace zorlan::ui
