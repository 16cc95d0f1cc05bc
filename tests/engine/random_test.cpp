/*
 * Compares the uniform draws with a reference generator, and the reseeding with a generator seeded
 * by hand. Equal draws after a reseed show that the state was replaced, not just the seed
 * reported.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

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

TEST(Random, FixedSeedModeReseedsWithSeedAndGeneration) {
  Random r;
  r.fixedSeed = 4294967290u;
  EXPECT_EQ(ReseedFromClock(r), 4294967290u);
  Random expected;
  Seed(expected, 4294967290u);
  EXPECT_EQ(Draws(r, 5), Draws(expected, 5));

  // 4294967290 + 10 = 4294967300, which is 4 past the wrap.
  EXPECT_EQ(ReseedForGeneration(r, 10), 4u);  // (S + G) mod 2^32 wraps
  Seed(expected, 4u);
  EXPECT_EQ(Draws(r, 5), Draws(expected, 5));
}

}  // namespace
}  // namespace zorlan
