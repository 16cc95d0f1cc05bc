#pragma once
// The timeline under the board (`fraHistoria`): a bar over the generations of the run's
// history (`hsbHistoria`), a button one generation back (`cmdAtras`) and one forward
// (`cmdAdelante`), and the generation shown (`lblHistoria`). On any of them the keys Left and
// Right go one generation back and forward, Home to the oldest generation kept and End to the
// present; a click on the bar's groove goes to the generation under the pointer. The tooltip
// tells what the history keeps, the memory it takes and the generations of the world open its
// limit has room for; the context menu's "History limit…" sets
// the memory it may take (`mnuLimiteHistoria`), kept for the next sessions.
//
// Beside them, "Go to" (`txtIrA`) shows the generation typed when the history keeps it, and runs
// on to it from the present when it is later; "Play" (`cmdJugar`) plays the number of
// generations in its box (`spnJugar`) from the generation shown, as the start button would.
#include <QWidget>
#include <cstdint>
#include <optional>

class QAction;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QLineEdit;

namespace zorlan::ui {

class WorldDocument;

class HistoryTimeline : public QWidget {
  Q_OBJECT

 public:
  explicit HistoryTimeline(WorldDocument& document, QWidget* parent = nullptr);

  // The bar, the buttons, the caption and the tooltip from the history and the generation shown.
  void Refresh();

  QSlider* Bar() const { return bar_; }
  QPushButton* BackButton() const { return back_; }
  QPushButton* ForwardButton() const { return forward_; }
  QLabel* Caption() const { return caption_; }
  QAction* LimitItem() const { return limit_; }
  QLineEdit* GoToBox() const { return goTo_; }
  QSpinBox* PlayCount() const { return playCount_; }
  QPushButton* PlayButton() const { return play_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AskLimit();
  void GoToTyped();
  // The run on the timer until the GenerationCounter reaches `generation`.
  void RunTo(int32_t generation);
  void StopAtTarget();

  WorldDocument& document_;
  QPushButton* back_ = nullptr;
  QSlider* bar_ = nullptr;
  QPushButton* forward_ = nullptr;
  QLabel* caption_ = nullptr;
  QAction* limit_ = nullptr;
  QLineEdit* goTo_ = nullptr;
  QSpinBox* playCount_ = nullptr;
  QPushButton* play_ = nullptr;
  std::optional<int32_t> runTo_;  // the generation a run on the timer stops at
};

}  // namespace zorlan::ui
