#pragma once
// The windows' side of world files: paths as the dialogs give them, failures as the words the
// message box shows.
#include <QString>
#include <optional>

#include "engine/population_store.h"

namespace zorlan::ui {

// Writes the world to path; the reason when it could not be written.
std::optional<QString> SaveWorldFile(PopulationStore& s, const QString& path);
// Reads a world from path (the simulation is then opened on it in the store); the reason when
// the file was refused, in which case the world in memory is unchanged.
std::optional<QString> LoadWorldFile(PopulationStore& s, const QString& path);

}  // namespace zorlan::ui
