#pragma once
// The simulation window's File menu items "Export image…" and "Export data…", and the context
// menu of its board.
class QMenu;

namespace zorlan::ui {

class SimulationWindow;

void AddExportItems(SimulationWindow& window, QMenu& file);

}  // namespace zorlan::ui
