#include "ui/editor_link.h"

namespace zorlan::ui {

// The strategy editor and the comparison window are not part of the program yet; until they
// are, these clicks open nothing.
void OpenEditorOnPlayer(Workbench&, int, int, bool) {}
void ShowComparison(Workbench&, int, int, int) {}

}  // namespace zorlan::ui
