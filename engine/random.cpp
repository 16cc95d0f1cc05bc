/*
 * Seeds the program's generator and reads the clocks. Both re-seed functions prefer the fixed seed
 * when one is set and otherwise use the clock, and they return the seed taken so that a caller can
 * record it.
 */
#include "engine/random.h"

#include <chrono>

namespace zorlan {

void Seed(Random& random, uint32_t seed) { random.engine.Seed(seed); }

static uint32_t ClockSeed() {
  auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  // Folds the high half of the tick count into the low half, so both influence the 32-bit seed.
  return static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(static_cast<uint64_t>(ticks) >> 32);
}

uint32_t ReseedFromClock(Random& random) {
  const uint32_t seed = random.fixedSeed ? *random.fixedSeed : ClockSeed();
  Seed(random, seed);
  return seed;
}

std::optional<SeedScheme> SeedSchemeNamed(std::string_view name) {
  for (SeedScheme scheme : {SeedScheme::Sum, SeedScheme::SplitMix64})
    if (SeedSchemeName(scheme) == name) return scheme;
  return std::nullopt;
}

uint32_t GenerationSeed(uint32_t fixedSeed, int32_t generation, SeedScheme scheme) {
  if (scheme == SeedScheme::Sum) return fixedSeed + static_cast<uint32_t>(generation);
  // Seed 1 at generation 2 enters the mixing as 0x0000000100000002, so each pair has its own
  // 64-bit input.
  uint64_t z = (uint64_t{fixedSeed} << 32 | static_cast<uint32_t>(generation)) + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

uint32_t ReseedForGeneration(Random& random, int32_t generation) {
  const uint32_t seed = random.fixedSeed ? GenerationSeed(*random.fixedSeed, generation, random.scheme) : ClockSeed();
  Seed(random, seed);
  return seed;
}

double ClockSeconds() {
  using namespace std::chrono;
  // A steady clock, so a change of the system time cannot distort a measured duration.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace zorlan
