#pragma once
// Back and text colours of boxes and buttons, as strategies colour them.
#include <QColor>
#include <array>
#include <cstdint>

class QWidget;

namespace zorlan::ui {

inline QColor Rgb(const std::array<uint8_t, 3>& c) { return QColor(c[0], c[1], c[2]); }
void ColourBox(QWidget* box, QColor background, QColor text);
// The same for a box whose numbers must be read: the text readable on the background.
void ColourNumberBox(QWidget* box, QColor background, QColor text);
QColor BoxBackground(const QWidget* box);
QColor BoxText(const QWidget* box);

}  // namespace zorlan::ui
