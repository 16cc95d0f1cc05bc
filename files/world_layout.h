#pragma once
// Lines and limits of the world file that its reader and writer share.
#include <optional>
#include <string_view>

#include "engine/population_store.h"
#include "engine/run_position.h"
#include "files/field_reader.h"
#include "files/field_writer.h"

namespace zorlan {

constexpr std::string_view kStrategiesHeader = "[Estrategias]";
constexpr std::string_view kNoName = "Sin_Nombre";  // an empty name; ends the list on reading
constexpr std::string_view kLatticeSection = "[Empresarios]";
constexpr std::string_view kIrregularSection = "[Irregulares]";
constexpr int kIrregularsPerLine = 25;
constexpr std::string_view kSeedSection = "[Semilla]";
constexpr int kSamplesPerLine = 10;
constexpr std::string_view kModeSection = "[Modo]";
constexpr std::string_view kFermiSection = "[Fermi]";
constexpr std::string_view kDeathBirthSection = "[Muerte-Nacimiento]";
constexpr std::string_view kUpdatingSection = "[Secuencial]";
// The program and version that wrote the file: a note for people, which no reader takes.
constexpr std::string_view kProgramSection = "[Programa]";

// Pay-offs and thresholds are unlimited in the program, but a generation sums up to
// 8 x 24 pay-offs per player and Replicator Dynamics sums 25 scores: past this size the
// float sums would overflow into infinities and NaNs.
constexpr float kLargestValue = 1e9f;
constexpr const char* kLargestRange = "-1E+09..1E+09";

// The world's entrepreneurs come from a lattice of the world's own size, which the lattice
// section can rebuild.
bool HasWorldLattice(const PopulationStore& s);

// The settings only a trailing section holds, as a file without that section leaves them.
void StartUpSectionSettings(PopulationStore& s);
// The trailing sections, each an empty line, its "[Name]" line and its lines.
void WriteSections(TextLines& out, const PopulationStore& s);
// Reads the sections after the strategy records into the world `w`, taking each one only
// whole. `namedEntries` library entries came from the file (those before its first
// "Sin_Nombre"); only their Irregular flags are restored. The run position of "[Semilla]" goes
// to `position`, for the loader to decide on. False with the reader's error when a section
// cannot be taken.
bool ReadSections(FieldReader& r, PopulationStore& w, int namedEntries, std::optional<RunPosition>& position);

}  // namespace zorlan
