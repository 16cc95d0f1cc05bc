#pragma once
// The "Pay offs" window: the pay-off matrix (live: every edit goes through the document, which
// derives the game analysis), the simulation parameters (committed only by "OK") and the pair
// test frame.
#include <QWidget>
#include <array>
#include <functional>

#include "games/game_types.h"
#include "games/pair_test.h"
#include "ui/editors/field_binder.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zorlan {
struct PopulationStore;
}

namespace zorlan::ui {

struct Workbench;

class PayoffsWindow : public QWidget {
  Q_OBJECT
 public:
  explicit PayoffsWindow(Workbench& bench, QWidget* parent = nullptr);

  // Every box and slider from the store; takes the restore copy.
  void Fill();
  // The pair test of the store's game analysis and the dispositions shown.
  void RefreshPairTest();
  // The store's matrix into the boxes and sliders, its analysis into the captions and the test.
  void ShowMatrix();

  Workbench& Bench() const { return bench_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using Dispositions = std::array<float, 2>;

  QWidget* BuildMatrixFrame();
  QWidget* BuildThresholdFrame();
  QWidget* BuildMutationFrame();
  QWidget* BuildPeriodSentence();
  QWidget* BuildTestFrame();
  template <class Model>
  QWidget* BuildParameter(const FieldBinder<Model>& binder, int k);
  MoveOrder Order() const;
  // A change of the matrix, made through the document when the world may change.
  void EditMatrix(const std::function<void(PopulationStore&)>& change);
  void ReplaceMatrix(const std::function<void(PopulationStore&)>& change);
  void Invert(Qt::MouseButton button);
  void Accept();

  Workbench& bench_;
  QObject couplings_;  // parent of the window's BoxSliders (see there)
  FieldBinder<PayoffMatrix> matrix_;
  FieldBinder<SimulationParameters> parameters_;  // what "OK" commits
  FieldBinder<Dispositions> dispositions_;
  PayoffMatrix restoreCopy_{};
  QComboBox* games_ = nullptr;
  std::array<QLabel*, 4> moveCaptions_{};  // lblJugador1_C, lblJugador1_D, lblJugador2_C, lblJugador2_D
  QRadioButton* meFirst_ = nullptr;
  QRadioButton* simultaneous_ = nullptr;
  QRadioButton* sheFirst_ = nullptr;
  std::array<QLineEdit*, 2> anchors_{}, moves_{}, success_{}, equality_{}, payoffs_{};
  QPushButton* invert_ = nullptr;
};

// Closes the window if it is open, shows it afresh and fills it from the store.
PayoffsWindow& OpenPayoffsWindow(Workbench& bench);

}  // namespace zorlan::ui
