#pragma once
// The "Neighbourhoods" dialog: the fifteen neighbourhood types, the 5 x 5 picture of the slots a
// type plays ("?" for random ones), the "Repes" reserve bar and three statistics. Not modal; a
// choice is written to the store's selected settings and takes effect at the next start of a run.
//
// Indexed controls carry their index after the name: `optTipo0`..`optTipo14`,
// `txtVecino0`..`txtVecino23` (slot k), `txtEstadistica0`..`txtEstadistica2`.
#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QScrollBar;

namespace zorlan::ui {

struct Workbench;

class NeighbourhoodsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit NeighbourhoodsDialog(Workbench& bench, QWidget* parent = nullptr);

  // Every control from the store.
  void Refresh();
  Workbench& Bench() const { return bench_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowPicture(uint8_t code);

  Workbench& bench_;
  QButtonGroup* types_ = nullptr;
  QLineEdit* slots_[24] = {};
  QScrollBar* reserve_ = nullptr;
  QLineEdit* reserveText_ = nullptr;
  QLineEdit* statistics_[3] = {};
};

// Shows the workbench's dialog, creating it first when there is none.
NeighbourhoodsDialog* ShowNeighbourhoodsDialog(Workbench& bench, QWidget* parent);

}  // namespace zorlan::ui
