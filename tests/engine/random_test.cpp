#include "engine/random.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace zorlan {
namespace {

std::vector<float> Draws(Random& r, int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(Uniform(r));
  return out;
}

TEST(Random, SameSeedGivesSameDrawsInUnitInterval) {
  Random a, b;
  Seed(a, 12345);
  Seed(b, 12345);
  const auto da = Draws(a, 1000), db = Draws(b, 1000);
  EXPECT_EQ(da, db);
  for (float u : da) {
    EXPECT_GE(u, 0.0f);
    EXPECT_LT(u, 1.0f);
  }
}

TEST(Random, DrawIsTopTwentyFourBitsOfMersenneTwister) {
  Random r;
  Seed(r, 7);
  std::mt19937 reference(7);
  // A float holds 24 significant bits, so the shifted value converts exactly and the largest draw
  // is 16777215 / 16777216, still below 1.
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(Uniform(r), static_cast<float>(reference() >> 8) / 16777216.0f);
}

// The generator's own words give the standard library's sequence: across several refills of
// the state, from seeds at both ends, and its equality follows the state.
TEST(Random, MersenneTwisterGivesTheStandardSequence) {
  for (uint32_t seed : {0u, 1u, 5489u, 2147483648u, 4294967295u}) {
    MersenneTwister own(seed);
    std::mt19937 reference(seed);
    for (int i = 0; i < 3 * 624 + 5; ++i) ASSERT_EQ(own(), reference()) << seed << " draw " << i;
  }
  MersenneTwister a(9), b(9);
  EXPECT_EQ(a, b);
  a();
  EXPECT_NE(a, b);
  b();
  EXPECT_EQ(a, b);
  b.Seed(9);
  EXPECT_EQ(b, MersenneTwister(9));
}

TEST(Random, FixedSeedModeReseedsWithSeedAndGeneration) {
  Random r;
  r.fixedSeed = 4294967290u;
  EXPECT_EQ(ReseedFromClock(r), 4294967290u);
  Random expected;
  Seed(expected, 4294967290u);
  EXPECT_EQ(Draws(r, 5), Draws(expected, 5));

  EXPECT_EQ(r.scheme, SeedScheme::SplitMix64) << "every new run";
  const uint32_t mixed = ReseedForGeneration(r, 10);
  EXPECT_EQ(mixed, GenerationSeed(4294967290u, 10, SeedScheme::SplitMix64));
  Seed(expected, mixed);
  EXPECT_EQ(Draws(r, 5), Draws(expected, 5));

  r.scheme = SeedScheme::Sum;
  EXPECT_EQ(ReseedForGeneration(r, 10), 4u);  // (S + G) mod 2^32 wraps
  Seed(expected, 4u);
  EXPECT_EQ(Draws(r, 5), Draws(expected, 5));
}

// The mix is SplitMix64's first output from the state S * 2^32 + G, high half: its reference
// sequence from the state 1234567 begins 6457827717110365317 = 1503580183 * 2^32 + ...
TEST(Random, TheMixIsSplitMix64OfTheSeedAndTheGeneration) {
  EXPECT_EQ(GenerationSeed(0, 1234567, SeedScheme::SplitMix64), 1503580183u);
  EXPECT_EQ(GenerationSeed(0, 1234567, SeedScheme::SplitMix64), uint32_t(6457827717110365317ull >> 32));
  // Seed S + 1 no longer replays at generation G what seed S drew at G + 1.
  EXPECT_NE(GenerationSeed(8, 5, SeedScheme::SplitMix64), GenerationSeed(7, 6, SeedScheme::SplitMix64));
  EXPECT_EQ(GenerationSeed(8, 5, SeedScheme::Sum), GenerationSeed(7, 6, SeedScheme::Sum));
  for (std::string_view name : kSeedSchemeNames) EXPECT_EQ(SeedSchemeName(*SeedSchemeNamed(name)), name);
  EXPECT_FALSE(SeedSchemeNamed("SplitMix64"));
}

}  // namespace
}  // namespace zorlan
