#pragma once
// The one uniform generator of the program. With a fixed seed S every clock re-seed uses S,
// and the re-seed at the start of generation G a seed made of S and G by the run's scheme, so
// runs repeat exactly.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/mersenne_twister.h"

namespace zorlan {

// How generation G of a run of fixed seed S is seeded.
enum class SeedScheme : uint8_t {
  // (S + G) mod 2^32: the scheme of earlier programs, kept for their files. Seed S + 1 replays
  // at generation G what seed S drew at G + 1.
  Sum,
  // The high half of SplitMix64's output for S * 2^32 + G, so adjacent seeds share no stream.
  SplitMix64,
};
constexpr SeedScheme kNewRunSeedScheme = SeedScheme::SplitMix64;
// "sum" and "splitmix64": the scheme's name in world files, sweep sidecars and options.
constexpr std::string_view kSeedSchemeNames[] = {"sum", "splitmix64"};
constexpr std::string_view SeedSchemeName(SeedScheme scheme) { return kSeedSchemeNames[static_cast<int>(scheme)]; }
std::optional<SeedScheme> SeedSchemeNamed(std::string_view name);

struct Random {
  MersenneTwister engine{0u};
  std::optional<uint32_t> fixedSeed;  // set: reproducible mode
  SeedScheme scheme = kNewRunSeedScheme;
  bool operator==(const Random&) const = default;
};

// The seed generation G of a run of fixed seed S starts from.
uint32_t GenerationSeed(uint32_t fixedSeed, int32_t generation, SeedScheme scheme);

// u in [0, 1) with 24 random bits: (float)(next >> 8) * 2^-24. Inline: random neighbours draw
// one per player and slot every generation.
inline float Uniform(Random& random) {
  return static_cast<float>(random.engine() >> 8) * (1.0f / 16777216.0f);
}
void Seed(Random& random, uint32_t seed);
// Where the program re-seeds "from the clock": the clock, or S in fixed-seed mode. Returns
// the seed taken.
uint32_t ReseedFromClock(Random& random);
// The re-seed at the start of generation G: the clock, or GenerationSeed. Returns the seed
// taken.
uint32_t ReseedForGeneration(Random& random, int32_t generation);
// Seconds since an arbitrary start, for the generation's duration.
double ClockSeconds();

}  // namespace zorlan
