/*
 * Walks all descendants of a window and copies the object name into the accessible name of
 * controls that show no caption.
 */
#include "ui/widgets/accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace zorlan::ui {

namespace {

bool ShowsNoCaption(QWidget* w) {
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSlider*>(w) ||
      qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTextEdit*>(w) ||
      qobject_cast<QPlainTextEdit*>(w))
    return true;
  // A button without text is taken for a picture button.
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text().isEmpty();
  if (auto* label = qobject_cast<QLabel*>(w)) return !label->pixmap().isNull();
  return false;
}

}  // namespace

void NameUncaptionedControls(QWidget* window) {
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // Without an object name there is nothing to announce, and a name given earlier is kept, so a
    // second call changes nothing.
    if (w->objectName().isEmpty() || !w->accessibleName().isEmpty()) continue;
    if (ShowsNoCaption(w)) w->setAccessibleName(w->objectName());
  }
}

}  // namespace zorlan::ui
