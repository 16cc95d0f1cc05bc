#pragma once
// Lines and limits of the world file that its reader and writer share.
#include <string_view>

#include "engine/population_store.h"
#include "files/field_reader.h"
#include "files/field_writer.h"

namespace zorlan {

constexpr std::string_view kStrategiesHeader = "[Estrategias]";
constexpr std::string_view kNoName = "Sin_Nombre";  // an empty name; ends the list on reading
constexpr std::string_view kLatticeSection = "[Empresarios]";
constexpr std::string_view kIrregularSection = "[Irregulares]";
constexpr int kIrregularsPerLine = 25;

// The world's entrepreneurs come from a lattice of the world's own size, which the lattice
// section can rebuild.
bool HasWorldLattice(const PopulationStore& s);

// The trailing sections, each an empty line, its "[Name]" line and its lines.
void WriteSections(TextLines& out, const PopulationStore& s);
// Reads the sections after the strategy records into the world `w`, taking each one only
// whole. `namedEntries` library entries came from the file (those before its first
// "Sin_Nombre"); only their Irregular flags are restored. False with the reader's error when
// a section cannot be taken.
bool ReadSections(FieldReader& r, PopulationStore& w, int namedEntries);

}  // namespace zorlan
