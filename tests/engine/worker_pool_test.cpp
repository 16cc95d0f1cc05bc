#include "engine/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace zorlan {
namespace {

// Each range once, whatever the threads; and a pool closed as soon as it opened, before its
// workers have all started, closes (a worker that starts late must not sleep for ever).
TEST(WorkerPool, RangesCoverEveryIndexOnceAndAPoolClosesAtOnce) {
  for (int round = 0; round < 50; ++round) {
    SetGenerationThreads(round % 2 == 0 ? 4 : 7);
    std::vector<std::atomic<int>> seen(1000);
    ForEachRange(1000, 10, [&](int begin, int end) {
      for (int i = begin; i < end; ++i) ++seen[i];
    });
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(seen[i].load(), 1) << i;
    SetGenerationThreads(1);
  }
}

// Within a scope that keeps the work on the calling thread every range is worked out there,
// whatever the threads set; outside it, each range once as ever.
TEST(WorkerPool, AScopeOfTheCallingThreadKeepsEveryRangeOnIt) {
  SetGenerationThreads(4);
  const std::thread::id caller = std::this_thread::get_id();
  for (const bool alone : {true, false}) {
    std::vector<std::atomic<int>> seen(1000);
    std::atomic<int> elsewhere = 0;
    {
      const CallingThreadOnly scope(alone);
      ForEachRange(1000, 10, [&](int begin, int end) {
        if (std::this_thread::get_id() != caller) ++elsewhere;
        for (int i = begin; i < end; ++i) ++seen[i];
        std::this_thread::sleep_for(std::chrono::microseconds(50));  // time for the others to take some
      });
    }
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(seen[i].load(), 1) << i;
    if (alone) EXPECT_EQ(elsewhere.load(), 0);
  }
  SetGenerationThreads(1);
}

}  // namespace
}  // namespace zorlan
