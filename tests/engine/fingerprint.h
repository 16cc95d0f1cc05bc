#pragma once
// A 64-bit FNV-1a hash of a sequence of values, each hashed as its eight bytes (a float as its
// bits), for pinning and comparing results.
#include <bit>
#include <cstdint>

namespace zorlan {

class Fingerprint {
 public:
  void Add(int64_t v) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= static_cast<uint8_t>(v >> (8 * i));
      hash_ *= 1099511628211ull;
    }
  }
  void Add(float v) { Add(static_cast<int64_t>(std::bit_cast<uint32_t>(v))); }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace zorlan
