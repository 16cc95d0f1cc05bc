#pragma once
// The threads one world's generation is shared among. Work is handed out as ranges of indices
// whose results do not depend on one another, so that every result is the same whichever
// thread works out which range, and however many there are.
#include <atomic>
#include <cstdint>
#include <algorithm>
#include <memory>
#include <vector>

namespace zorlan {

// Worlds of fewer players play every generation on the calling thread alone: the hand-over
// would cost more than it gives.
constexpr int kPlayersSharedAmongThreads = 65536;

// The threads a generation uses, the calling one included: 1 (the default) plays it on the
// calling thread alone. Set before a run, not during one.
void SetGenerationThreads(int threads);
int GenerationThreads();

// While one with `alone` lives, the ranges this thread hands out are all worked out on it: a
// world of fewer than kPlayersSharedAmongThreads players plays its generations so, whatever the
// threads set, and no other thread waits for work meanwhile.
class CallingThreadOnly {
 public:
  explicit CallingThreadOnly(bool alone);
  ~CallingThreadOnly();
  CallingThreadOnly(const CallingThreadOnly&) = delete;
  CallingThreadOnly& operator=(const CallingThreadOnly&) = delete;

 private:
  bool alone_;
};

// body(begin, end) for ranges covering [0, count) once, on the generation's threads; returns
// when every range is done. Each range holds at least `grain` indices (the last one fewer):
// below that the work is not worth handing out.
void ForEachRange(int count, int grain, void (*body)(void* context, int begin, int end), void* context);

template <class Body>
void ForEachRange(int count, int grain, const Body& body) {
  ForEachRange(
      count, grain, [](void* context, int begin, int end) { (*static_cast<const Body*>(context))(begin, end); },
      const_cast<void*>(static_cast<const void*>(&body)));
}

// Every entry of `v` set to `value`, shared among the threads.
template <class T>
void FillOnThreads(std::vector<T>& v, const T& value) {
  T* const data = v.data();
  ForEachRange(static_cast<int>(v.size()), 1 << 16, [=](int begin, int end) { std::fill(data + begin, data + end, value); });
}

}  // namespace zorlan
