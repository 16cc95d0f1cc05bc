#pragma once
// Windows of the program are deleted once closed. A context menu or a modal dialog opened over
// a window runs its own event loop on the stack, a child of that window; the window may be
// closed meanwhile (by the window manager, by another window, by a new world), and deleting it
// then would delete the menu or dialog under its own loop. While a popup menu or an
// application-modal dialog is open, or any such loop still runs, the deletion of a window waits.
class QWidget;

namespace zorlan::ui {

// From now on, a window's deletion (Qt::WA_DeleteOnClose, deleteLater) waits until
// NoMenuOrDialogRuns(). `idleLoopLevel` is the depth of event loops at which the program waits
// for the user: 1 under QApplication::exec(), 0 where events are processed by hand.
void HoldWindowDeletionsWhileBusy(int idleLoopLevel);

// True while no popup menu, no application-modal dialog and no event loop deeper than the
// program's own runs: a window can be deleted at once.
bool NoMenuOrDialogRuns();

// Deletes the window now when nothing runs over it; otherwise hides it and deletes it later.
void DeleteWindow(QWidget* window);

}  // namespace zorlan::ui
