#pragma once
// What the windows that work with the SelectedStrategy share: its sensibilities as
// `txtSeleccionada` shows them, and whether there is a world to paint or fill.
#include <QString>

#include "engine/population_store.h"

namespace zorlan::ui {

// SenIC, SenIA and SenIP of a genome as fractions, separated by three blanks: "0.5   0.3   0.2".
QString SensibilitiesText(const Genome& genome);
// The population exists: genome arrays for PlayerCount players.
bool WorldExists(const PopulationStore& s);

}  // namespace zorlan::ui
