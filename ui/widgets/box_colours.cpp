/*
 * Writes one background and one text colour into a box's palette and reads them back from the Base
 * and Text roles.
 */
#include "ui/widgets/box_colours.h"

#include <QPalette>
#include <QWidget>

#include "ui/widgets/readable_text.h"

namespace zorlan::ui {

void ColourBox(QWidget* box, QColor background, QColor text) {
  QPalette p = box->palette();
  // Qt styles paint entry fields with Base and Text, plain widgets with Window and WindowText, so
  // both pairs are set.
  p.setColor(QPalette::Base, background);
  p.setColor(QPalette::Window, background);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::WindowText, text);
  box->setPalette(p);
}

void ColourNumberBox(QWidget* box, QColor background, QColor text) {
  ColourBox(box, background, ReadableOn(text, background));
}

QColor BoxBackground(const QWidget* box) { return box->palette().color(QPalette::Base); }
QColor BoxText(const QWidget* box) { return box->palette().color(QPalette::Text); }

}  // namespace zorlan::ui
