#pragma once
// The one uniform generator of the program. With a fixed seed S every clock re-seed uses S,
// and the re-seed at the start of generation G uses (S + G) mod 2^32, so runs repeat exactly.
#include <cstdint>
#include <optional>
#include <random>

namespace zorlan {

struct Random {
  std::mt19937 engine{0u};
  std::optional<uint32_t> fixedSeed;  // set: reproducible mode
  bool operator==(const Random&) const = default;
};

// u in [0, 1) with 24 random bits: (float)(next >> 8) * 2^-24. Inline: random neighbours draw
// one per player and slot every generation.
inline float Uniform(Random& random) {
  return static_cast<float>(random.engine() >> 8) * (1.0f / 16777216.0f);
}
void Seed(Random& random, uint32_t seed);
// Where the program re-seeds "from the clock": the clock, or S in fixed-seed mode. Returns
// the seed taken.
uint32_t ReseedFromClock(Random& random);
// The re-seed at the start of generation G: the clock, or (S + G) mod 2^32. Returns the seed
// taken.
uint32_t ReseedForGeneration(Random& random, int32_t generation);
// Seconds since an arbitrary start, for the generation's duration.
double ClockSeconds();

}  // namespace zorlan
