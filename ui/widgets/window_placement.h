#pragma once
// Where a window of the program opens: wholly on the screen, and clear of the simulation
// window's board (where the user works) when the screen has room for that beside, below or
// above it.
class QWidget;

namespace zorlan::ui {

// Moves `window`, not shown yet or shown, to such a place; `keepClear` may be null.
void PlaceWindow(QWidget* window, const QWidget* keepClear);

}  // namespace zorlan::ui
