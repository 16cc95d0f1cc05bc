#include "engine/cooperation_samples.h"

#include <array>
#include <atomic>
#include <vector>

#include "engine/worker_pool.h"

namespace zorlan {
namespace {

constexpr int kMaxSamples = 100;

// Sample index of the current generation, or -1 once the samples are full or the period
// cannot count generations.
int SampleIndex(const PopulationStore& s) {
  const int period = s.parameters.coopCheckPeriod;
  if (period < 1) return -1;
  const int k = s.run.generationCounter / period;
  return k <= kMaxSamples ? k : -1;
}

// The sums go on past the last sample, for the tables of a longer run.
bool SumsTaken(const PopulationStore& s) { return s.parameters.coopCheckPeriod >= 1; }

}  // namespace

void ResetCooperationSums(PopulationStore& s) {
  s.cooperation.sum = {};
  s.cooperation.count = {};
}

namespace {

// What player p adds to its group: its cooperation summed over its moves.
float CooperationOf(const PopulationStore& s, int p) {
  const int moves = s.memory.MoveCounter(p, 0);
  return moves == 0 ? 0.0f : s.memory.HistoryCi(p)[moves];
}

int GroupOf(const PopulationStore& s, int p) { return IsEntrepreneur(s, Current, p) ? 1 : 0; }

void Feed(PopulationStore& s, int p, float cooperation) {
  const int moves = s.memory.MoveCounter(p, 0);
  if (moves == 0) return;
  const int group = GroupOf(s, p);
  s.cooperation.sum[group] += cooperation;
  s.cooperation.count[group] += moves;
}

}  // namespace

void FeedCooperationSums(PopulationStore& s, int p) {
  if (SumsTaken(s)) Feed(s, p, CooperationOf(s, p));
}

void FeedEveryCooperationSum(PopulationStore& s) {
  if (!SumsTaken(s)) return;
  // Each player's cooperation and group worked out on every thread, the moves counted there
  // too (whole numbers add up alike in any order); only the floats are added on this thread,
  // in player order, as one player after the other would.
  constexpr uint8_t kNoMoves = 2;
  thread_local std::vector<float> cooperation;
  thread_local std::vector<uint8_t> groupOf;
  cooperation.resize(s.playerCount + 1);
  groupOf.resize(s.playerCount + 1);
  float* const each = cooperation.data();
  uint8_t* const group = groupOf.data();
  std::array<std::atomic<int32_t>, 2> moves{};
  ForEachRange(s.playerCount, kPlayersSharedAmongThreads / 2, [&s, each, group, &moves](int begin, int end) {
    std::array<int32_t, 2> counted{};
    constexpr int kAhead = 48;  // the histories lie in player order, too far apart for the hardware to foresee
    for (int p = begin + 1; p <= end; ++p) {
      if (p + kAhead <= end) __builtin_prefetch(s.memory.HistorySums(p + kAhead) + s.memory.movesPlayed[p + kAhead]);
      const int played = s.memory.MoveCounter(p, 0);
      group[p] = static_cast<uint8_t>(played == 0 ? kNoMoves : GroupOf(s, p));
      if (played == 0) continue;
      each[p] = CooperationOf(s, p);
      counted[group[p]] += played;
    }
    for (int g = 0; g < 2; ++g) moves[g] += counted[g];
  });
  float clients = s.cooperation.sum[0], entrepreneurs = s.cooperation.sum[1];
  for (int p = 1; p <= s.playerCount; ++p)
    if (group[p] == 0)
      clients += each[p];
    else if (group[p] == 1)
      entrepreneurs += each[p];
  s.cooperation.sum = {clients, entrepreneurs};
  for (int g = 0; g < 2; ++g) s.cooperation.count[g] += moves[g];
}

void RecordCooperationSamples(PopulationStore& s) {
  const int k = SampleIndex(s);
  if (k < 1 || s.run.generationCounter % s.parameters.coopCheckPeriod != 0) return;
  const std::array<float, 2> sample = GenerationCooperation(s);
  for (int group = 0; group < 2; ++group) s.cooperation.samples[group][k] = sample[group];
}

std::array<float, 2> GenerationCooperation(const PopulationStore& s) {
  const CooperationStats& c = s.cooperation;
  std::array<float, 2> sample{};
  for (int group = 0; group < 2; ++group)
    sample[group] = c.count[group] == 0 ? 0.0f : c.sum[group] / static_cast<float>(c.count[group]);
  return sample;
}

int ChartSampleCount(const PopulationStore& s) {
  const int period = s.parameters.coopCheckPeriod;
  if (period < 1) return 0;
  if (s.run.generationCounter > kMaxSamples * period) return kMaxSamples;
  return s.run.generationCounter / period;
}

}  // namespace zorlan
