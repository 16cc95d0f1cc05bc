#pragma once
// Arbitrary-size natural numbers, just enough arithmetic to write a float's exact decimal
// digits and to read decimal text as the correctly rounded float.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorlan {

class BigNatural {
 public:
  BigNatural() = default;
  explicit BigNatural(uint64_t value);
  static BigNatural FromDigits(std::string_view digits);  // decimal digits only

  bool IsZero() const { return limbs_.empty(); }
  int BitLength() const;
  void MultiplyBy(uint32_t factor);
  void MultiplyByPowerOfFive(int n);
  void MultiplyByPowerOfTen(int n);
  void Add(uint32_t term);
  void ShiftLeft(int bits);
  void ShiftRightOne();
  // *this -= other; other must not exceed *this.
  void Subtract(const BigNatural& other);
  std::string Digits() const;  // "0" for zero

  friend int Compare(const BigNatural& a, const BigNatural& b);

 private:
  void Trim();
  std::vector<uint32_t> limbs_;  // least significant first, no leading zero limbs
};

}  // namespace zorlan
