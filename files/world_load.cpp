/*
 * Turns a world file into the running simulation: the bytes are parsed into a copy of the store,
 * which replaces the caller's only if the world part is accepted, so a refused or unreadable file
 * changes nothing.
 */
#include <variant>

#include "engine/run_control.h"
#include "files/file_bytes.h"
#include "files/world_file.h"

namespace zorlan {

LoadOutcome LoadWorldText(PopulationStore& s, std::string_view bytes, const std::string& fileName,
                          const EngineObservers& observers, FileRun run) {
  WorldReading reading = ReadWorld(s, bytes, fileName);
  if (!reading.world) return {false, false, std::move(reading.problem)};
  s = std::move(*reading.world);
  OpenSimulation(s, observers);
  if (reading.position && run == FileRun::Continue)
    ResumeRun(s, *reading.position);
  else
    s.run.seeds = {s.run.generationCounter, std::nullopt, {}};
  // A loaded world can still carry a problem, such as a strategy section not taken, and positioned
  // is true even when FileRun::Ignore left the position unused.
  return {true, reading.position.has_value(), std::move(reading.problem)};
}

LoadOutcome LoadWorld(PopulationStore& s, const std::filesystem::path& path, const EngineObservers& observers,
                      FileRun run) {
  auto bytes = ReadFileBytes(path);
  if (auto* problem = std::get_if<FileProblem>(&bytes)) {
    problem->what += "; the world was not loaded";
    return {false, false, std::move(*problem)};
  }
  return LoadWorldText(s, std::get<std::string>(bytes), path.string(), observers, run);
}

}  // namespace zorlan
