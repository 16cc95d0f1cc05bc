#include "engine/mersenne_twister.h"

namespace zorlan {

namespace {

// The word that replaces `word`: its top bit and the next word's 31 low bits, twisted into the
// word kShift on.
uint32_t Twist(uint32_t word, uint32_t next, uint32_t shifted) {
  const uint32_t y = (word & 0x80000000u) | (next & 0x7fffffffu);
  return shifted ^ (y >> 1) ^ ((0u - (next & 1u)) & 0x9908b0dfu);
}

}  // namespace

void MersenneTwister::Seed(uint32_t seed) {
  state_[0] = seed;
  for (int i = 1; i < kWords; ++i) state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + static_cast<uint32_t>(i);
  next_ = kWords;
}

void MersenneTwister::Refill() {
  // In three runs, so that each loop reads words at fixed distances and vectorises.
  int k = 0;
  for (; k < kWords - kShift; ++k) state_[k] = Twist(state_[k], state_[k + 1], state_[k + kShift]);
  for (; k < kWords - 1; ++k) state_[k] = Twist(state_[k], state_[k + 1], state_[k + kShift - kWords]);
  state_[kWords - 1] = Twist(state_[kWords - 1], state_[0], state_[kShift - 1]);
  next_ = 0;
}

}  // namespace zorlan
