#include "engine/random.h"

#include <chrono>

namespace zorlan {

void Seed(Random& random, uint32_t seed) { random.engine.seed(seed); }

static uint32_t ClockSeed() {
  auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  return static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(static_cast<uint64_t>(ticks) >> 32);
}

void ReseedFromClock(Random& random) {
  Seed(random, random.fixedSeed ? *random.fixedSeed : ClockSeed());
}

void ReseedForGeneration(Random& random, int32_t generation) {
  if (random.fixedSeed)
    Seed(random, *random.fixedSeed + static_cast<uint32_t>(generation));
  else
    Seed(random, ClockSeed());
}

double ClockSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace zorlan
