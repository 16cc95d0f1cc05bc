#pragma once
// The timeline under the board (`fraHistoria`): a bar over the generations of the run's
// history (`hsbHistoria`), a button one generation back (`cmdAtras`) and one forward
// (`cmdAdelante`), and the generation shown (`lblHistoria`). On any of them the keys Left and
// Right go one generation back and forward, Home to the oldest generation kept and End to the
// present. The tooltip tells what the history keeps and the memory it takes; the context menu's
// "History limit…" sets the memory it may take (`mnuLimiteHistoria`), kept for the next sessions.
#include <QWidget>

class QAction;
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
  QAction* LimitItem() const { return limit_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AskLimit();

  WorldDocument& document_;
  QPushButton* back_ = nullptr;
  QSlider* bar_ = nullptr;
  QPushButton* forward_ = nullptr;
  QLabel* caption_ = nullptr;
  QAction* limit_ = nullptr;
};

}  // namespace zorlan::ui
