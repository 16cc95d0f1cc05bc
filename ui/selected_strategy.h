#pragma once
// What the editor and the comparison window do to the simulation window's world: its
// selected-strategy box `txtSeleccionada` and its board.
#include <QString>

#include "engine/population_store.h"

namespace zorlan::ui {

struct Workbench;

// SenIC, SenIA and SenIP of a genome as fractions, separated by three blanks: "0.5   0.3   0.2".
QString SensibilitiesText(const Genome& genome);
// The box shows the genome's sensibilities on its FunctionColour in its BugColour, when the
// simulation window is open.
void ShowInSelectedBox(Workbench& bench, const Genome& genome);
// The population exists: genome arrays for PlayerCount players.
bool WorldExists(const PopulationStore& s);
// The board takes every player's colours anew, when the simulation window is open.
void RedrawBoard(Workbench& bench);

}  // namespace zorlan::ui
