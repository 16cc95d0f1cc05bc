/*
 * Keeps a text box and a scroll bar in step. A move of the bar writes value / scale into the box
 * at once, while typing reaches the bar when the focus leaves the box. Any change of the bar's
 * value therefore rewrites the box, unless the bar's signals are blocked.
 */
#include "ui/widgets/box_slider.h"

#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>
#include <string>

#include "engine/float_text.h"
#include "engine/number_text.h"

namespace zorlan::ui {

std::optional<float> ParseNumber(const QString& text) {
  std::string s = text.trimmed().toStdString();
  // One leading plus is taken off before ReadFloat. "+-5" is refused here, as it would otherwise
  // be read as -5.
  const bool plus = !s.empty() && s[0] == '+';
  if (plus) s.erase(0, 1);
  if (s.empty() || (plus && s[0] == '-')) return std::nullopt;
  return ReadFloat(s);
}

float NumberIn(const QLineEdit* box) { return ParseNumber(box->text()).value_or(0.0f); }

QString NumberText(float value) { return QString::fromStdString(ShortestText(value)); }

namespace {

// value * scale rounded (ties to even) when that lies in min..max.
std::optional<int> ScaledInRange(float value, float scale, int min, int max) {
  const float scaled = value * scale;
  // Tested as floats before the conversion to int: NaN and huge values fail here. The margin of 1
  // lets 100.4 through for a maximum of 100, to be rounded to 100; the exact test follows.
  if (!(scaled >= static_cast<float>(min) - 1.0f && scaled <= static_cast<float>(max) + 1.0f)) return std::nullopt;
  const int position = RoundHalfEven(scaled);
  if (position < min || position > max) return std::nullopt;
  return position;
}

}  // namespace

BoxSlider::BoxSlider(QLineEdit* box, QScrollBar* bar, BoxRules rules, QObject* parent)
    : QObject(parent), box_(box), bar_(bar), rules_(rules) {
  connect(bar_, &QScrollBar::valueChanged, this, &BoxSlider::BarMoved);
  box_->installEventFilter(this);
}

void BoxSlider::BarMoved(int value) { box_->setText(NumberText(static_cast<float>(value) / rules_.scale)); }

std::optional<int> BoxSlider::PositionOf(float value) const {
  return ScaledInRange(value, rules_.scale, bar_->minimum(), bar_->maximum());
}

void BoxSlider::MoveBarTo(float value) {
  if (const auto position = PositionOf(value)) {
    bar_->setValue(*position);
    return;
  }
  // Without the block, BarMoved would replace the box's text with the value at the bar's end.
  const QSignalBlocker quiet(bar_);
  bar_->setValue(value * rules_.scale < static_cast<float>(bar_->minimum()) ? bar_->minimum() : bar_->maximum());
}

void BoxSlider::Show(float value) {
  // The bar goes first, because its signal writes the rounded text: 0.125 at scale 100 gives
  // position 12 and "0.12", which the full text then replaces.
  MoveBarTo(value);
  box_->setText(NumberText(value));
}

bool BoxSlider::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_) {
    if (event->type() == QEvent::FocusIn) FocusEntered();
    if (event->type() == QEvent::FocusOut) FocusLeft();
  }
  return QObject::eventFilter(watched, event);
}

void BoxSlider::FocusEntered() { SelectOnFocus(box_, rules_.selectOnFocus); }

void BoxSlider::FocusLeft() {
  // The rest still runs for an emptied box, and Left is still emitted.
  if (box_->text().isEmpty()) TakeFocusBack(box_);
  // A box the user has not edited keeps what it shows, also a value beyond the bar's range.
  if (box_->isModified()) {
    const auto number = ParseNumber(box_->text());
    const auto position =
        number ? ScaledInRange(*number, rules_.scale, bar_->minimum(), bar_->maximum()) : std::nullopt;
    if (position) {
      // A new position rewrites the text through BarMoved: 0.127 at scale 100 becomes 0.13. At an
      // unchanged position no signal comes and the text stays as typed.
      bar_->setValue(*position);
    } else if (rules_.resetBadEntry) {
      // Written directly, since a bar already at its minimum emits nothing.
      box_->setText(NumberText(static_cast<float>(bar_->minimum()) / rules_.scale));
      bar_->setValue(bar_->minimum());
    }
    // Text left as typed is not judged again until the user edits it.
    box_->setModified(false);
  }
  emit Left();
}

void SelectOnFocus(QLineEdit* box, int count) {
  // With the box as context, the call is dropped if the box is destroyed first.
  QTimer::singleShot(0, box, [box, count] {
    if (!box->hasFocus()) return;
    if (count < 0)
      box->selectAll();
    else
      box->setSelection(0, count);
  });
}

void TakeFocusBack(QLineEdit* box) {
  QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
}

}  // namespace zorlan::ui
