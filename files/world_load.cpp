#include <variant>

#include "engine/generation.h"
#include "files/file_bytes.h"
#include "files/world_file.h"

namespace zorlan {

LoadOutcome LoadWorldText(PopulationStore& s, std::string_view bytes, const std::string& fileName,
                          const EngineObservers& observers) {
  WorldReading reading = ReadWorld(s, bytes, fileName);
  if (!reading.world) return {false, std::move(reading.problem)};
  s = std::move(*reading.world);
  OpenSimulation(s, observers);
  return {true, std::move(reading.problem)};
}

LoadOutcome LoadWorld(PopulationStore& s, const std::filesystem::path& path, const EngineObservers& observers) {
  auto bytes = ReadFileBytes(path);
  if (auto* problem = std::get_if<FileProblem>(&bytes)) {
    problem->what += "; the world was not loaded";
    return {false, std::move(*problem)};
  }
  return LoadWorldText(s, std::get<std::string>(bytes), path.string(), observers);
}

}  // namespace zorlan
