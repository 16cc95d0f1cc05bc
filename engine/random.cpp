/*
 * Seeds the shared generator from the clock or from the fixed seed, and hands back the seed used
 * so that the caller can record it.
 */
#include "engine/random.h"

#include <chrono>

namespace zorlan {

void Seed(Random& random, uint32_t seed) { random.engine.seed(seed); }

static uint32_t ClockSeed() {
  auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  // Folds the upper half of the tick count into the lower, so both affect the seed.
  return static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(static_cast<uint64_t>(ticks) >> 32);
}

uint32_t ReseedFromClock(Random& random) {
  const uint32_t seed = random.fixedSeed ? *random.fixedSeed : ClockSeed();
  Seed(random, seed);
  return seed;
}

uint32_t ReseedForGeneration(Random& random, int32_t generation) {
  const uint32_t seed = random.fixedSeed ? *random.fixedSeed + static_cast<uint32_t>(generation) : ClockSeed();
  Seed(random, seed);
  return seed;
}

double ClockSeconds() {
  using namespace std::chrono;
  // The steady clock never runs backwards, so a difference of two readings cannot be negative.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace zorlan
