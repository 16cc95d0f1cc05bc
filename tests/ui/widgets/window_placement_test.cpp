// Where a window opens: wholly on the screen, clear of the board where the screen has room.
#include <gtest/gtest.h>

#include <QScreen>
#include <QWidget>

#include "ui/widgets/window_placement.h"

namespace zorlan::ui {
namespace {

class WindowPlacement : public ::testing::Test {
 protected:
  WindowPlacement() {
    area = window.screen()->availableGeometry();
    window.resize(area.width() / 4, area.height() / 4);
  }
  // The window's place with room for its title bar, as the placement counts it.
  QRect Taken() const { return QRect(window.pos(), window.size() + QSize(0, 40)); }

  QRect area;
  QWidget window;
};

TEST_F(WindowPlacement, AWindowPastTheScreensEdgesComesBackOnIt) {
  for (const QPoint at : {area.bottomRight() - QPoint(20, 20), area.topLeft() - QPoint(300, 300)}) {
    window.move(at);
    PlaceWindow(&window, nullptr);
    EXPECT_TRUE(area.contains(Taken())) << at.x() << ", " << at.y();
  }
}

TEST_F(WindowPlacement, AWindowOpensClearOfTheBoardWhereTheScreenHasRoom) {
  QWidget board;
  board.setGeometry(area.x(), area.y(), area.width() / 2, area.height() / 2);
  board.show();
  window.move(area.topLeft());
  PlaceWindow(&window, &board);
  EXPECT_TRUE(area.contains(Taken()));
  EXPECT_FALSE(Taken().intersects(QRect(board.mapToGlobal(QPoint(0, 0)), board.size())));
  // A board that fills the screen leaves no room: the window stays on the screen.
  board.setGeometry(area);
  window.move(area.bottomRight());
  PlaceWindow(&window, &board);
  EXPECT_TRUE(area.contains(Taken()));
}

}  // namespace
}  // namespace zorlan::ui
