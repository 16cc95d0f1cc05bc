/*
 * Reports slider moves as mirrored values: in a range of 0 to 10, position 3 gives 7.
 */
#include "ui/widgets/vertical_bar.h"

namespace zorlan::ui {

VerticalBar::VerticalBar(int minimum, int maximum, QWidget* parent)
    : QScrollBar(Qt::Vertical, parent) {
  setRange(minimum, maximum);
  connect(this, &QScrollBar::valueChanged, this, [this] { emit valueMoved(Value()); });
}

}  // namespace zorlan::ui
