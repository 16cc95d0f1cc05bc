#pragma once
// MT19937, the 32-bit Mersenne Twister of Matsumoto and Nishimura: for every seed the sequence
// std::mt19937 gives, kept in 32-bit words. The standard library keeps it in 64-bit words,
// whose refill does not vectorise; here a draw costs about a quarter of that.
#include <array>
#include <cstdint>

namespace zorlan {

class MersenneTwister {
 public:
  explicit MersenneTwister(uint32_t seed = 5489u) { Seed(seed); }
  void Seed(uint32_t seed);
  // The next output, tempered. Inline: steps one at a time draw three a step.
  uint32_t operator()() {
    if (next_ == kWords) Refill();
    uint32_t y = state_[next_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    return y ^ (y >> 18);
  }
  bool operator==(const MersenneTwister&) const = default;

 private:
  static constexpr int kWords = 624, kShift = 397;
  void Refill();
  std::array<uint32_t, kWords> state_{};
  int next_ = kWords;  // the word the next output tempers; kWords: every word used
};

}  // namespace zorlan
