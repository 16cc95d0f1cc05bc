#pragma once
// A 64-bit FNV-1a hash of a sequence of values, each hashed as its eight bytes (a float as its
// bits), for pinning and comparing results.
#include <bit>
#include <cstdint>

#include "strategies/genome.h"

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

// Every field of a genome, in the order it is declared.
inline void AddGenome(Fingerprint& f, const Genome& g) {
  f.Add(static_cast<int64_t>(g.searchByte));
  for (const ResponsePoints& e : g.ego)
    for (uint8_t v : {e.y0, e.x1, e.y1, e.x2, e.y2, e.y3}) f.Add(static_cast<int64_t>(v));
  for (int16_t v : {g.senValC, g.senValA, g.senValP, g.uncerCopy}) f.Add(static_cast<int64_t>(v));
  f.Add(static_cast<int64_t>(g.irregularBits));
  f.Add(static_cast<int64_t>(g.neighbourMask));
  for (uint8_t v : g.functionColour) f.Add(static_cast<int64_t>(v));
  for (uint8_t v : g.bugColour) f.Add(static_cast<int64_t>(v));
}

}  // namespace zorlan
