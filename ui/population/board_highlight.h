#pragma once
// A frame around chosen players' cells, drawn over the simulation window's board by a
// transparent layer of its own on the board's viewport: the board's painting is left as it
// is, and clicks go through to the cells.
#include <QList>
#include <QWidget>

namespace zorlan::ui {

class BoardView;

class BoardHighlight : public QWidget {
  Q_OBJECT

 public:
  explicit BoardHighlight(BoardView& board);

  // Frames these players' cells (none: no frame).
  void Highlight(const QList<int>& players);
  const QList<int>& Players() const { return players_; }
  // The frame's two colours: a dark outer line and a light inner one, seen on any cell colour.
  static QColor OuterColour() { return Qt::black; }
  static QColor InnerColour() { return Qt::white; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  BoardView& board_;
  QList<int> players_;
};

}  // namespace zorlan::ui
