// Runs of adjacent fixed seeds are independent replicates: neither the seeds their generations
// start from nor what those seeds make happen (the mutations) follow one another at a lag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "tests/engine/test_world.h"

namespace zorlan {
namespace {

constexpr uint32_t kFirstSeed = 1;
constexpr int kSeeds = 50;
constexpr int kGenerations = 300;
constexpr int kMostLag = 5;

class MutationCounter : public SimulationObserver {
 public:
  void PlayerMutated(int) override { ++now_; }
  void GenerationPlayed() override { counts.push_back(std::exchange(now_, 0)); }
  std::vector<double> counts;

 private:
  int now_ = 0;
};

struct SeedRun {
  std::vector<double> mutations, seeds;
};

SeedRun Played(uint32_t seed, SeedScheme scheme) {
  PopulationStore s = CreatedWorld(seed, {4, 4, 1, 1});
  s.random.scheme = scheme;
  s.settings.options.mutationsOn = true;
  s.parameters.mutationFrequency = 0.2f;
  MutationCounter counter;
  RunGenerations(s, kGenerations, {&counter, nullptr});
  return {counter.counts, {s.run.seeds.generations.begin(), s.run.seeds.generations.end()}};
}

// Pearson's r of a[g + lag] and b[g] over every g both have.
double Correlation(const std::vector<double>& a, const std::vector<double>& b, int lag) {
  const size_t n = std::min(a.size() - lag, b.size());
  double ma = 0, mb = 0;
  for (size_t g = 0; g < n; ++g) ma += a[g + lag], mb += b[g];
  ma /= n, mb /= n;
  double ab = 0, aa = 0, bb = 0;
  for (size_t g = 0; g < n; ++g) {
    const double x = a[g + lag] - ma, y = b[g] - mb;
    ab += x * y, aa += x * x, bb += y * y;
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// The largest |r| between seed s and seed s + 1, over every s and every lag first..last, of
// the mutation counts and of the generation seeds.
struct Largest {
  double mutations = 0, seeds = 0;
};
Largest LargestCorrelations(SeedScheme scheme, int first, int last) {
  std::vector<SeedRun> runs;
  for (int k = 0; k < kSeeds; ++k) runs.push_back(Played(kFirstSeed + k, scheme));
  Largest largest;
  for (int k = 0; k + 1 < kSeeds; ++k)
    for (int l = first; l <= last; ++l) {
      largest.mutations = std::max(largest.mutations, std::fabs(Correlation(runs[k].mutations, runs[k + 1].mutations, l)));
      largest.seeds = std::max(largest.seeds, std::fabs(Correlation(runs[k].seeds, runs[k + 1].seeds, l)));
    }
  return largest;
}

TEST(SeedIndependence, AdjacentSeedsShareNoStreamAtAnyLag) {
  const Largest mixed = LargestCorrelations(SeedScheme::SplitMix64, 0, kMostLag);
  EXPECT_LT(mixed.mutations, 0.2);
  EXPECT_LT(mixed.seeds, 0.2);
  std::printf("largest |r| over %d seed pairs, lags 0..%d: mutations %.3f, seeds %.3f\n", kSeeds - 1, kMostLag,
              mixed.mutations, mixed.seeds);
  // The sum replays seed s's generation G + 1 as seed s + 1's generation G: what the test is for.
  const Largest sum = LargestCorrelations(SeedScheme::Sum, 1, 1);
  std::printf("by the sum, lag 1: mutations %.3f, seeds %.3f\n", sum.mutations, sum.seeds);
  EXPECT_GT(sum.mutations, 0.9);
  EXPECT_GT(sum.seeds, 0.9);
}

}  // namespace
}  // namespace zorlan
