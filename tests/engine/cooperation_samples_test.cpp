/*
 * Checks how the moves of a generation become cooperation samples for two groups, clients at index
 * 0 and entrepreneurs at index 1. Played builds a small world with known running sums, FeedAll
 * clears the group sums and adds each player's, and RecordCooperationSamples then turns them into
 * the sample of the current generation. That order matters, since recording works on the sums fed
 * before it.
 */
#include "engine/cooperation_samples.h"

#include <gtest/gtest.h>

#include <vector>

namespace zorlan {
namespace {

// Players 1, 2 entrepreneurs, 3..5 clients; each has made `moves[p]` moves with Ci 0.5 each
// (entrepreneurs) or 0.25 each (clients).
PopulationStore Played(const std::vector<int>& moves) {
  PopulationStore s;
  s.playerCount = 5;
  AllocatePopulation(s, 5);
  AllocateLattice(s, 5);
  s.entrepreneurFlag[Current][1] = s.entrepreneurFlag[Current][2] = 1;
  s.settings.meetingsPerGeneration = 8;
  s.settings.neighbourCount = 2;
  AllocateGenerationMemory(s);
  for (int p = 1; p <= 5; ++p) {
    s.memory.movesPlayed[p] = static_cast<uint8_t>(moves[p]);
    SumPair* history = s.memory.HistorySums(p);
    // The history holds running sums from index 1 up, so the entry at the last move is the
    // player's total: four moves of 0.5 give 0.5, 1, 1.5, 2.
    for (int n = 1; n <= moves[p]; ++n) history[n].ci = (n == 1 ? 0.0f : history[n - 1].ci) + (p <= 2 ? 0.5f : 0.25f);
  }
  return s;
}

void FeedAll(PopulationStore& s) {
  ResetCooperationSums(s);
  for (int p = 1; p <= s.playerCount; ++p) FeedCooperationSums(s, p);
}

TEST(CooperationSamples, SumsEachGroupsCiOverItsMoves) {
  PopulationStore s = Played({0, 4, 2, 1, 0, 3});
  s.run.generationCounter = 20;
  // Left-over values that FeedAll must clear. The entrepreneurs then give 2 + 1 = 3 over 4 + 2
  // moves, and 3 / 6 is the 0.5 recorded at sample 20 / 10 = 2.
  s.cooperation.sum = {9, 9};
  s.cooperation.count = {9, 9};
  FeedAll(s);
  EXPECT_EQ(s.cooperation.sum[1], 3.0f);
  EXPECT_EQ(s.cooperation.count[1], 6);
  EXPECT_EQ(s.cooperation.sum[0], 1.0f);
  EXPECT_EQ(s.cooperation.count[0], 4);
  RecordCooperationSamples(s);
  EXPECT_EQ(s.cooperation.samples[1][2], 0.5f);
  EXPECT_EQ(s.cooperation.samples[0][2], 0.25f);
}

TEST(CooperationSamples, SamplesEveryPeriodUpToTheHundredth) {
  struct Case {
    int period, generation;
    int sample;  // -1: nothing recorded
  };
  const std::vector<Case> cases = {
      {10, 10, 1}, {10, 20, 2}, {10, 15, -1}, {10, 1000, 100}, {10, 1010, -1}, {10, 9, -1},
      {1, 1, 1},   {1, 100, 100}, {1, 101, -1}, {7, 700, 100}, {0, 10, -1}, {-3, 9, -1},
  };
  for (const Case& c : cases) {
    PopulationStore s = Played({0, 2, 0, 2, 0, 0});
    s.parameters.coopCheckPeriod = static_cast<int16_t>(c.period);
    s.run.generationCounter = c.generation;
    FeedAll(s);
    // Copied after feeding, so the comparison below shows that recording changes one sample of
    // each group at most and leaves the sums alone.
    const CooperationStats before = s.cooperation;
    RecordCooperationSamples(s);
    CooperationStats expected = before;
    if (c.sample >= 0) expected.samples[0][c.sample] = 0.25f, expected.samples[1][c.sample] = 0.5f;
    EXPECT_EQ(s.cooperation, expected) << "period " << c.period << ", generation " << c.generation;
    if (c.sample < 0 && c.period > 0 && c.generation % c.period == 0) {
      EXPECT_EQ(GenerationCooperation(s), (std::array<float, 2>{0.25f, 0.5f}))
          << "past the last sample the sums go on, for the tables of a longer run";
    } else if (c.period <= 0) {
      EXPECT_EQ(before.count[0] + before.count[1], 0) << "a period that counts no generations sums nothing";
    }
  }
}

TEST(CooperationSamples, AGroupWithoutMovesIsRecordedAsZero) {
  PopulationStore s = Played({0, 0, 0, 3, 1, 0});  // no entrepreneur played
  s.run.generationCounter = 30;
  // A stale value shows that 0 is really written for a group with no moves, where 0 / 0 would give
  // no number.
  s.cooperation.samples[1][3] = 0.75f;  // from an earlier run
  FeedAll(s);
  RecordCooperationSamples(s);
  EXPECT_EQ(s.cooperation.samples[1][3], 0.0f);
  EXPECT_EQ(s.cooperation.samples[0][3], 0.25f);
  PopulationStore idle = Played({0, 0, 0, 0, 0, 0});
  idle.run.generationCounter = 10;
  FeedAll(idle);
  RecordCooperationSamples(idle);
  EXPECT_EQ(idle.cooperation.samples[0][1], 0.0f);
  EXPECT_EQ(idle.cooperation.samples[1][1], 0.0f);
}

TEST(CooperationSamples, SampleZeroIsNeverWritten) {
  PopulationStore s = Played({0, 2, 0, 2, 0, 0});
  // Generation 0 is a multiple of every period, so the multiple test alone would let it through to
  // index 0.
  s.run.generationCounter = 0;
  FeedAll(s);
  RecordCooperationSamples(s);
  EXPECT_EQ(s.cooperation.samples[0][0], 0.0f);
  EXPECT_EQ(s.cooperation.samples[1][0], 0.0f);
}

TEST(ChartSampleCount, WholeSamplesUpToOneHundred) {
  struct Case {
    int period, generation, samples;
  };
  // 35 / 10 is cut to 3, 5000 / 10 stops at 100, and a period of 0 gives 0 samples.
  for (const Case& c : std::vector<Case>{{10, 35, 3}, {10, 9, 0}, {10, 1000, 100}, {10, 5000, 100}, {1, 77, 77}, {0, 50, 0}}) {
    PopulationStore s;
    s.parameters.coopCheckPeriod = static_cast<int16_t>(c.period);
    s.run.generationCounter = c.generation;
    EXPECT_EQ(ChartSampleCount(s), c.samples) << c.period << " " << c.generation;
  }
}

}  // namespace
}  // namespace zorlan
