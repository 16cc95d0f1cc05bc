/*
 * Moves a window to the first spot beside, below or above the board that is clear of it once
 * clamped to the screen. Without a visible board, or with no clear spot, the window stays where it
 * is as far as the screen allows.
 */
#include "ui/widgets/window_placement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace zorlan::ui {

namespace {

// Room for the title bar and the borders the window manager adds.
constexpr int kFrameRoom = 40;

QPoint InsideOf(const QRect& area, QPoint at, QSize size) {
  // QRect::right() is left + width - 1, hence the + 1. The inner max keeps clamp's bounds in order
  // when the window is larger than the area, which then puts it at the left or top edge.
  return {std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())),
          std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()))};
}

}  // namespace

void PlaceWindow(QWidget* window, const QWidget* keepClear) {
  const QWidget* near = keepClear ? keepClear : window;
  QScreen* screen = near->screen() ? near->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize size = window->size() + QSize(0, kFrameRoom);
  if (!keepClear || !keepClear->isVisible()) {
    window->move(InsideOf(area, window->pos(), size));
    return;
  }
  const QRect board(keepClear->mapToGlobal(QPoint(0, 0)), keepClear->size());
  const QPoint candidates[] = {
      {board.right() + 1, board.top()},
      {board.left() - size.width(), board.top()},
      {board.left(), board.bottom() + 1},
      {board.left(), board.top() - size.height()},
  };
  for (const QPoint& candidate : candidates) {
    const QPoint at = InsideOf(area, candidate, size);
    // Tested after clamping, which may have pushed the window back over the board.
    if (!QRect(at, size).intersects(board)) {
      window->move(at);
      return;
    }
  }
  window->move(InsideOf(area, window->pos(), size));
}

}  // namespace zorlan::ui
