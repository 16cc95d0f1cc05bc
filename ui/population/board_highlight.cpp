/*
 * Draws a two-line frame around the cells of chosen players on a layer that covers the board's
 * viewport. Highlight stores the players and asks for a repaint; paintEvent then looks each cell's
 * player up in the board's grid, so the frames follow the grid as it stands at each painting.
 */
#include "ui/population/board_highlight.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <unordered_set>

#include "ui/simulation/board_model.h"
#include "ui/simulation/board_view.h"

namespace zorlan::ui {

BoardHighlight::BoardHighlight(BoardView& board) : QWidget(board.viewport()), board_(board) {
  setObjectName("BoardHighlight");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setGeometry(board.viewport()->rect());
  board.viewport()->installEventFilter(this);
  // visualRect depends on the scroll position, so a scroll needs the frames painted again.
  for (QScrollBar* bar : {board.horizontalScrollBar(), board.verticalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
  show();
}

void BoardHighlight::Highlight(const QList<int>& players) {
  players_ = players;
  update();
}

bool BoardHighlight::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Resize) setGeometry(board_.viewport()->rect());
  // False lets the viewport handle the event itself as well.
  return false;
}

void BoardHighlight::paintEvent(QPaintEvent*) {
  const BoardModel* cells = board_.Board();
  if (players_.isEmpty() || !cells) return;
  const std::unordered_set<int> framed(players_.begin(), players_.end());
  const BoardGrid& grid = cells->Grid();
  QPainter painter(this);
  for (int r = kWrapMargin; r < grid.rows - kWrapMargin; ++r)
    for (int c = kWrapMargin; c < grid.columns - kWrapMargin; ++c) {
      if (!framed.count(grid.Player(r, c))) continue;
      const QRect cell = board_.visualRect(cells->index(r, c));
      painter.setPen(OuterColour());
      // A one-pixel pen draws one pixel beyond the rectangle's width and height, hence the
      // shrinking: in a cell 20 pixels wide the outer line falls on pixels 0 and 19, the inner one
      // on 1 and 18.
      painter.drawRect(cell.adjusted(0, 0, -1, -1));
      painter.setPen(InnerColour());
      painter.drawRect(cell.adjusted(1, 1, -2, -2));
    }
}

}  // namespace zorlan::ui
