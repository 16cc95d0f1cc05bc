#pragma once
// Generations per second as measured over the last second: the generations that ended within
// the second up to now.
#include <chrono>
#include <deque>

namespace zorlan::ui {

class GenerationRate {
 public:
  using Clock = std::chrono::steady_clock;

  // A generation ended at `now`.
  void Count(Clock::time_point now);
  // How many ended in the second up to `now`.
  int PerSecond(Clock::time_point now);
  void Clear() { ends_.clear(); }

 private:
  void Forget(Clock::time_point now);

  std::deque<Clock::time_point> ends_;  // oldest first, none older than a second before the last count
};

}  // namespace zorlan::ui
