#pragma once
// The timeline under the board (`fraHistoria`): a bar over the generations of the run's
// history (`hsbHistoria`), a button one generation back (`cmdAtras`) and one forward
// (`cmdAdelante`), and the generation shown (`lblHistoria`). On any of them the keys Left and
// Right go one generation back and forward, Home to the oldest generation kept and End to the
// present. The tooltip tells what the history keeps and the memory it takes.
#include <QWidget>

class QLabel;
class QPushButton;
class QSlider;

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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WorldDocument& document_;
  QPushButton* back_ = nullptr;
  QSlider* bar_ = nullptr;
  QPushButton* forward_ = nullptr;
  QLabel* caption_ = nullptr;
};

}  // namespace zorlan::ui
