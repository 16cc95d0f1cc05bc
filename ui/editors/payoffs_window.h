#pragma once
// The "Pay offs" window: the pay-off matrix (live: every refresh of the pair test writes the
// boxes into the store's matrix and derives the game analysis), the simulation parameters
// (committed only by "OK") and the pair test frame.
#include <QWidget>
#include <array>

#include "games/game_types.h"
#include "games/pair_test.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace zorlan::ui {

struct Workbench;
class BoxSlider;

class PayoffsWindow : public QWidget {
  Q_OBJECT
 public:
  explicit PayoffsWindow(Workbench& bench, QWidget* parent = nullptr);

  // Every box and slider from the store; takes the restore copy.
  void Fill();
  // Reads the matrix boxes into the store, derives, and writes the captions and the test.
  void RefreshPairTest();
  // The store's matrix into the boxes and sliders (after a game choice, "Random", "Invert",
  // "Restore").
  void ShowMatrix();

  Workbench& Bench() const { return bench_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static constexpr int kBoxes = 14;  // txtParametro 0..13; 11 is not used
  static constexpr int kPeriodBox = 13;

  QWidget* BuildMatrixFrame();
  QWidget* BuildThresholdFrame();
  QWidget* BuildMutationFrame();
  QWidget* BuildPeriodSentence();
  QWidget* BuildTestFrame();
  QWidget* BuildParameter(int k, const QString& caption, int maximum, float scale);
  BoxSlider* Coupled(QLineEdit* box, QScrollBar* bar, float scale, bool refreshAlways);
  void SliderMoved(bool refreshAlways);
  // The matrix boxes into the store's matrix, the analysis derived, the captions set.
  void ReadMatrix();
  MoveOrder Order() const;
  void ChooseGame(int index);
  void Invert(Qt::MouseButton button);
  void Restore();
  void Accept();

  Workbench& bench_;
  QObject couplings_;  // parent of the window's BoxSliders (see there)
  bool filling_ = false;
  PayoffMatrix restoreCopy_{};
  QComboBox* games_ = nullptr;
  std::array<BoxSlider*, kBoxes> parameters_{};
  std::array<QLabel*, 4> moveCaptions_{};  // lblJugador1_C, lblJugador1_D, lblJugador2_C, lblJugador2_D
  std::array<BoxSlider*, 2> dispositions_{};
  QRadioButton* meFirst_ = nullptr;
  QRadioButton* simultaneous_ = nullptr;
  QRadioButton* sheFirst_ = nullptr;
  std::array<QLineEdit*, 2> anchors_{}, moves_{}, success_{}, equality_{}, payoffs_{};
  QPushButton* invert_ = nullptr;
};

// Closes the window if it is open, shows it afresh and fills it from the store.
PayoffsWindow& OpenPayoffsWindow(Workbench& bench);

}  // namespace zorlan::ui
