/*
 * Keeps the end times of generations in a queue trimmed to the last second, whose length is the
 * rate; times must arrive in order.
 */
#include "ui/simulation/generation_rate.h"

namespace zorlan::ui {

void GenerationRate::Count(Clock::time_point now) {
  ends_.push_back(now);
  Forget(now);
}

int GenerationRate::PerSecond(Clock::time_point now) {
  Forget(now);
  return static_cast<int>(ends_.size());
}

void GenerationRate::Forget(Clock::time_point now) {
  while (!ends_.empty() && now - ends_.front() >= std::chrono::seconds(1)) ends_.pop_front();
}

}  // namespace zorlan::ui
