#pragma once
// A text box coupled to a scroll bar, as the pay-offs, editor and distribution windows pair
// them: the bar's value / scale shows in the box, and the box sets the bar when the focus
// leaves it.
#include <QObject>
#include <QString>
#include <optional>

class QLineEdit;
class QScrollBar;

namespace zorlan::ui {

// The text of a box as a number: blanks around it allowed, a finite decimal, nothing else.
std::optional<float> ParseNumber(const QString& text);
// The number in a box, or 0 for text that is not one.
float NumberIn(const QLineEdit* box);
// Shortest decimal text of a float.
QString NumberText(float value);

struct BoxRules {
  float scale = 100;
  int selectOnFocus = -1;  // characters selected when the box gains focus; -1 selects all
  // A box left with text that is no number or out of the bar's range: true resets box and bar
  // to the bar's minimum, false leaves the bar as it was and the text as typed.
  bool resetBadEntry = false;
};

// The coupling filters the box's events. A window owns its couplings through a QObject member,
// not as its own children: members go when the window's destructor ends, before its controls
// are torn down, so a coupling is never handed the events of a half-destroyed box.
class BoxSlider : public QObject {
  Q_OBJECT
 public:
  BoxSlider(QLineEdit* box, QScrollBar* bar, BoxRules rules, QObject* parent = nullptr);

  QLineEdit* Box() const { return box_; }
  QScrollBar* Bar() const { return bar_; }

  // The bar to value * scale (rounded, ties to even), as code moves it: the box follows when
  // the bar moves. A value beyond the bar's range puts the bar at its nearest end and leaves
  // the box alone, so the value the box shows is not lost.
  void MoveBarTo(float value);
  // MoveBarTo, then the box shows the value's full text.
  void Show(float value);
  // Where MoveBarTo puts the bar so that it shows the value; none for a value beyond its range.
  std::optional<int> PositionOf(float value) const;

 signals:
  // The focus left the box and the box's rule has run.
  void Left();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BarMoved(int value);
  void FocusEntered();
  void FocusLeft();

  QLineEdit* box_;
  QScrollBar* bar_;
  BoxRules rules_;
};

// Selects the first `count` characters of a box (-1: all) once the click that gave it the
// focus has been handled.
void SelectOnFocus(QLineEdit* box, int count);
// The focus goes back to the box once the current focus change is over.
void TakeFocusBack(QLineEdit* box);

}  // namespace zorlan::ui
