#pragma once
// A vertical scroll bar whose larger values are at the top: the top arrow raises the value and
// the thumb at the top means the maximum. Read and set it through Value and SetValue only.
#include <QScrollBar>

namespace zorlan::ui {

class VerticalBar : public QScrollBar {
  Q_OBJECT

 public:
  VerticalBar(int minimum, int maximum, QWidget* parent = nullptr);

  int Value() const { return minimum() + maximum() - value(); }
  void SetValue(int value) { setValue(minimum() + maximum() - value); }

 signals:
  // On every change, also while the thumb is dragged.
  void valueMoved(int value);
};

}  // namespace zorlan::ui
