/*
 * Does arithmetic on natural numbers held as 32-bit limbs, with zero as the empty vector. Carries,
 * borrows and remainders pass from limb to limb through 64-bit intermediates. Operations that can
 * empty the top limb end in Trim, because BitLength and Compare read the size from the limb count.
 * Decimal text goes in and out nine digits at a time, 10^9 being the largest power of ten a limb
 * holds.
 */
#include "engine/big_natural.h"

#include <algorithm>

namespace zorlan {

namespace {
constexpr uint32_t kBillion = 1000000000;
}

BigNatural::BigNatural(uint64_t value) {
  for (; value != 0; value >>= 32) limbs_.push_back(static_cast<uint32_t>(value));
}

BigNatural BigNatural::FromDigits(std::string_view digits) {
  BigNatural out;
  size_t i = 0;
  // The odd digits go first, so that each later chunk is a full nine: "1234567890123" becomes
  // 1234, then 1234 * 10^9 + 567890123. Empty text gives zero.
  const size_t head = digits.size() % 9;
  auto chunk = [&](size_t length) {
    uint32_t value = 0, scale = 1;
    for (size_t k = 0; k < length; ++k, scale *= 10) value = value * 10 + static_cast<uint32_t>(digits[i + k] - '0');
    out.MultiplyBy(scale);
    out.Add(value);
    i += length;
  };
  if (head != 0) chunk(head);
  while (i < digits.size()) chunk(9);
  return out;
}

void BigNatural::MultiplyByPowerOfFive(int n) {
  // 5^13 is the largest power of five below 2^32. For n = 30 this multiplies by it twice, then by
  // 5^4 = 625.
  for (; n >= 13; n -= 13) MultiplyBy(1220703125);  // 5^13
  uint32_t rest = 1;
  for (; n > 0; --n) rest *= 5;
  MultiplyBy(rest);
}

void BigNatural::MultiplyByPowerOfTen(int n) {
  MultiplyByPowerOfFive(n);
  // 10^n = 5^n * 2^n, and the power of two is only a shift.
  ShiftLeft(n);
}

int BigNatural::BitLength() const {
  if (limbs_.empty()) return 0;
  uint32_t top = limbs_.back();
  int bits = 0;
  for (; top != 0; top >>= 1) ++bits;
  return static_cast<int>(limbs_.size() - 1) * 32 + bits;
}

void BigNatural::MultiplyBy(uint32_t factor) {
  uint64_t carry = 0;
  for (uint32_t& limb : limbs_) {
    // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is below 2^64.
    const uint64_t product = static_cast<uint64_t>(limb) * factor + carry;
    limb = static_cast<uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
  // A factor of 0 leaves only zero limbs, which must go for the number to count as zero.
  Trim();
}

void BigNatural::Add(uint32_t term) {
  uint64_t carry = term;
  for (size_t i = 0; carry != 0; ++i) {
    if (i == limbs_.size()) limbs_.push_back(0);
    const uint64_t sum = static_cast<uint64_t>(limbs_[i]) + carry;
    limbs_[i] = static_cast<uint32_t>(sum);
    carry = sum >> 32;
  }
}

void BigNatural::ShiftLeft(int bits) {
  if (limbs_.empty() || bits <= 0) return;
  const int whole = bits / 32, part = bits % 32;
  // A shift of 70 is two whole limbs and 6 bits. With no odd bits this step must be skipped, since
  // shifting a limb by 32 is undefined.
  if (part != 0) {
    uint32_t carry = 0;
    for (uint32_t& limb : limbs_) {
      const uint32_t next = limb >> (32 - part);
      limb = (limb << part) | carry;
      carry = next;
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  limbs_.insert(limbs_.begin(), static_cast<size_t>(whole), 0u);
}

void BigNatural::ShiftRightOne() {
  for (size_t i = 0; i < limbs_.size(); ++i) {
    // Going upwards, the next limb is still unshifted when its lowest bit is taken.
    const uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << 31 : 0;
    limbs_[i] = (limbs_[i] >> 1) | high;
  }
  Trim();
}

void BigNatural::Subtract(const BigNatural& other) {
  int64_t borrow = 0;
  for (size_t i = 0; i < limbs_.size(); ++i) {
    int64_t difference = static_cast<int64_t>(limbs_[i]) - borrow - (i < other.limbs_.size() ? other.limbs_[i] : 0);
    borrow = difference < 0 ? 1 : 0;
    // A negative difference borrows 2^32 from the next limb: 5 - 7 stores 4294967294 and borrows
    // 1.
    limbs_[i] = static_cast<uint32_t>(difference + (borrow << 32));
  }
  Trim();
}

std::string BigNatural::Digits() const {
  if (limbs_.empty()) return "0";
  std::vector<uint32_t> rest = limbs_;
  std::vector<uint32_t> chunks;  // base 10^9, least significant first
  while (!rest.empty()) {
    uint64_t remainder = 0;
    for (size_t i = rest.size(); i-- > 0;) {
      const uint64_t value = (remainder << 32) | rest[i];
      // The remainder carried in is below 10^9, so the quotient fits a limb.
      rest[i] = static_cast<uint32_t>(value / kBillion);
      remainder = value % kBillion;
    }
    while (!rest.empty() && rest.back() == 0) rest.pop_back();
    chunks.push_back(static_cast<uint32_t>(remainder));
  }
  std::string out = std::to_string(chunks.back());
  for (size_t i = chunks.size() - 1; i-- > 0;) {
    const std::string part = std::to_string(chunks[i]);
    // Lower chunks keep their leading zeros: chunks 5 and 1 give "1000000005".
    out.append(9 - part.size(), '0').append(part);
  }
  return out;
}

int Compare(const BigNatural& a, const BigNatural& b) {
  // With no leading zero limbs, more limbs means a larger number.
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  for (size_t i = a.limbs_.size(); i-- > 0;)
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  return 0;
}

void BigNatural::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

}  // namespace zorlan
