#pragma once
// Typing into boxes, choosing list items and dragging on plots as a user does, for the window
// tests of the pay-offs, editor, distribution and comparison windows.
#include <QPointF>
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

namespace zorlan::ui {
class FunctionPlot;
}

namespace zorlan::ui::testing {

// Shows the window and waits until it is the active one, so that boxes take the focus.
void ShowActive(QWidget* window);
// Clicks into the box, selects its whole text (Ctrl+A), types `text` and leaves with Tab.
void TypeInto(QLineEdit* box, const QString& text);
// Clicks into the box and leaves it with Tab without typing.
void PassThrough(QLineEdit* box);
// Chooses item `index` of a drop-down list with the keyboard (Home, then Down).
void ChooseItem(QComboBox* list, int index);
// Presses `button` over the plot, moves to the user point `at` and releases there.
void DragThrough(FunctionPlot* plot, Qt::MouseButton button, QPointF at);
// Lets posted events and zero-time timers run.
void Settle();

}  // namespace zorlan::ui::testing
