#pragma once
// The world file (*.dpt): size, game, thresholds, neighbourhood and option settings, every
// player's Current genome and the whole strategy library, in the layout every earlier world
// file has; after the strategy records come optional sections ("[Empresarios]",
// "[Irregulares]", "[Semilla]", "[Modo]") that a reader of that layout never reaches.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/observers.h"
#include "engine/population_store.h"
#include "engine/run_position.h"
#include "files/file_problem.h"

namespace zorlan {

// The file's bytes for the store as it is (the caller encodes the OptionsWord first).
std::string WorldText(const PopulationStore& s);
// Writes WorldText beside `path` and renames it over `path` once complete.
std::optional<FileProblem> SaveWorld(const PopulationStore& s, const std::filesystem::path& path);

struct WorldReading {
  // The file's world: a copy of the current store with everything the file holds replaced,
  // ready for the simulation to open on it. Empty when the file was refused.
  std::optional<PopulationStore> world;
  // Where the file's run stood ("[Semilla]"), when the file has that section whole. Not in
  // `world`: the loader decides whether the run goes on.
  std::optional<RunPosition> position;
  // Why the file was refused, or what of it was not taken (the strategy section, a section).
  std::optional<FileProblem> problem;
};
// Reads a whole file. The world part (header and every player record) must read whole and
// hold values the engine runs safely, else the file is refused. The strategy section replaces
// the library only when it reads whole; each trailing section is taken only whole.
WorldReading ReadWorld(const PopulationStore& current, std::string_view bytes, const std::string& fileName);

struct LoadOutcome {
  bool loaded = false;                 // the world was replaced and the simulation opened on it
  bool positioned = false;             // the file held its run's position whole
  std::optional<FileProblem> problem;  // as WorldReading::problem
};
// What a load does with the run position a file holds: the windows go on with that run; the
// runner, unless told to resume, starts a run of its own as for a file without one.
enum class FileRun { Continue, Ignore };
// ReadWorld; when the world is taken it replaces `s`, the simulation opens on it and, with
// FileRun::Continue, the file's run goes on. The run's recorded seeds start afresh.
LoadOutcome LoadWorldText(PopulationStore& s, std::string_view bytes, const std::string& fileName,
                          const EngineObservers& observers, FileRun run = FileRun::Continue);
LoadOutcome LoadWorld(PopulationStore& s, const std::filesystem::path& path, const EngineObservers& observers,
                      FileRun run = FileRun::Continue);

}  // namespace zorlan
