#pragma once
// What changed in one array between two states: its size in the later state and the elements
// that differ, so that the later array is the earlier one with the change applied. Elements
// are compared as values; runs of equal bytes are passed over in blocks first.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace zorlan {

template <class T>
struct ArrayChange {
  uint32_t size = 0;          // the array's size in the later state
  std::vector<uint32_t> at;   // indices of the elements that differ or are new, increasing
  std::vector<T> values;      // values[k]: the later element at at[k]
  bool operator==(const ArrayChange&) const = default;
};

// Whether n bytes at a and at b are the same. The WebAssembly build's memcmp goes four bytes
// at a time, stopping at the first difference: there, eight at a time without stopping early.
inline bool SameBytes(const void* a, const void* b, size_t n) {
#ifdef __EMSCRIPTEN__
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  uint64_t differ = 0;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t u, v;
    std::memcpy(&u, x + i, 8);
    std::memcpy(&v, y + i, 8);
    differ |= u ^ v;
  }
  for (; i < n; ++i) differ |= x[i] ^ y[i];
  return differ == 0;
#else
  return std::memcmp(a, b, n) == 0;
#endif
}

// Whether two elements differ as values: as bytes when every byte is part of the value.
template <class T>
bool Differ(const T& a, const T& b) {
  if (SameBytes(&a, &b, sizeof(T))) return false;
  if constexpr (std::has_unique_object_representations_v<T>) return true;
  return !(a == b);
}

// From `base` to `later`. Elements beyond the base's size count as changed.
template <class T>
ArrayChange<T> ChangeBetween(const std::vector<T>& base, const std::vector<T>& later) {
  constexpr size_t kBlock = 64;
  // Gathered here first, so that the change takes exactly the room it needs.
  thread_local std::vector<uint32_t> gatheredAt;
  thread_local std::vector<T> gatheredValues;
  std::vector<uint32_t>& at = gatheredAt;
  std::vector<T>& values = gatheredValues;
  if (at.size() < later.size()) {
    at.resize(later.size());
    values.resize(later.size());
  }
  size_t n = 0;
  const size_t common = std::min(base.size(), later.size());
  const T* const a = base.data();
  const T* const b = later.data();
  for (size_t first = 0; first < common; first += kBlock) {
    const size_t last = std::min(common, first + kBlock);
    if (SameBytes(a + first, b + first, (last - first) * sizeof(T))) continue;
    for (size_t i = first; i < last; ++i)
      if (Differ(a[i], b[i])) {
        at[n] = static_cast<uint32_t>(i);
        values[n++] = b[i];
      }
  }
  for (size_t i = common; i < later.size(); ++i) {
    at[n] = static_cast<uint32_t>(i);
    values[n++] = b[i];
  }
  const auto count = static_cast<std::ptrdiff_t>(n);
  return {static_cast<uint32_t>(later.size()), {at.begin(), at.begin() + count}, {values.begin(), values.begin() + count}};
}

// `v` becomes the later array of a change taken from `base` (which may be `v` itself).
template <class T>
void ApplyChange(std::vector<T>& v, const std::vector<T>& base, const ArrayChange<T>& change) {
  if (&v != &base) v = base;
  v.resize(change.size);
  for (size_t k = 0; k < change.at.size(); ++k) v[change.at[k]] = change.values[k];
}

template <class T>
size_t BytesOf(const std::vector<T>& v) {
  return v.capacity() * sizeof(T);
}
template <class T>
size_t BytesOf(const ArrayChange<T>& change) {
  return BytesOf(change.at) + BytesOf(change.values);
}

}  // namespace zorlan
