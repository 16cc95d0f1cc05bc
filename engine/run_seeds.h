#pragma once
// The seeds the current run's draws started from. With the world the run began from they are
// enough to play every generation of it again.
#include <cstdint>
#include <optional>
#include <vector>

namespace zorlan {

struct RunSeeds {
  int32_t firstGeneration = 0;        // GenerationCounter when the run began: world creation, "New" or a load
  std::optional<uint32_t> world;      // seed creation or "New" filled the world from; none for a loaded world
  std::vector<uint32_t> generations;  // [i]: seed generation firstGeneration + 1 + i started with
  bool operator==(const RunSeeds&) const = default;
};

// The seed of the last generation, else the world's; none before either.
inline std::optional<uint32_t> LastSeed(const RunSeeds& seeds) {
  if (!seeds.generations.empty()) return seeds.generations.back();
  return seeds.world;
}

}  // namespace zorlan
