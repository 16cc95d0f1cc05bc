#include "engine/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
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

}  // namespace
}  // namespace zorlan
