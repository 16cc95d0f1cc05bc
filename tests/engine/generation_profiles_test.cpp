#include "engine/generation_profiles.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/meeting.h"
#include "engine/worker_pool.h"

namespace zorlan {
namespace {

bool SameProfile(const DecisionProfile& a, const DecisionProfile& b) {
  return a.searchType == b.searchType && a.depth == b.depth && std::memcmp(&a.uncerCi, &b.uncerCi, 8 * sizeof(float)) == 0 &&
         std::memcmp(&a.ego, &b.ego, sizeof a.ego) == 0;
}

// Runs of a few strategies, strategies met again after others, players who do not meet, over
// more players than one block holds: every player that meets reads the profile of its own genome.
TEST(GenerationProfiles, EveryPlayerReadsTheProfileOfItsOwnGenome) {
  for (int threads : {1, 4}) {
    SetGenerationThreads(threads);
    const int n = 100000;
    std::vector<Genome> genomes(n + 1);
    std::vector<uint8_t> roles(n + 1, kInMeetingsRole);
    for (int p = 1; p <= n; ++p) {
      Genome& g = genomes[p];
      g.searchByte = static_cast<uint8_t>(p / 7 % 3 + 1);
      g.ego[0].y0 = static_cast<uint8_t>(p / 1000 % 5 * 20);
      g.senValA = static_cast<int16_t>(p % 11 == 0 ? 128 * 30 : 0);
      if (p % 13 == 0) roles[p] = 0;
    }
    GenerationProfiles profiles;
    WorkOutProfiles(genomes, roles, profiles);
    EXPECT_LT(profiles.profiles.size(), 500u) << "players with the same fields share a profile";
    for (int p = 1; p <= n; ++p)
      if (roles[p]) {
        ASSERT_TRUE(SameProfile(profiles.Of(p), ProfileOf(genomes[p]))) << "player " << p << ", " << threads;
      }
  }
  SetGenerationThreads(1);
}

}  // namespace
}  // namespace zorlan
