// Just enough of an unsigned big integer for the exact conversions between
// decimal and binary: M × 10^k formed whole, one such number divided by
// another, and the decimal digits of m × 2^e. 32-bit limbs, least
// significant first; zero has no limbs.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <string>
#include <vector>

class BigUnsigned {
 public:
  explicit BigUnsigned(std::uint64_t n) {
    while (n != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(n));
      n >>= 32;
    }
  }

  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }
  void MultiplyByPowerOfTen(int power) {
    for (; power >= 9; power -= 9) MultiplyBy(1'000'000'000);
    for (; power > 0; --power) MultiplyBy(10);
  }
  void MultiplyByPowerOfFive(int power) {
    for (; power >= 13; power -= 13) MultiplyBy(1'220'703'125);  // 5^13, the largest in a limb
    for (; power > 0; --power) MultiplyBy(5);
  }
  void ShiftLeft(int bits) {
    if (limbs_.empty() || bits == 0) return;
    const int whole = bits / 32;
    const int part = bits % 32;
    if (part != 0) {
      std::uint32_t carry = 0;
      for (std::uint32_t& limb : limbs_) {
        const std::uint32_t next = limb >> (32 - part);
        limb = (limb << part) | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0);
  }
  BigUnsigned ShiftedLeft(int bits) const {
    BigUnsigned copy = *this;
    copy.ShiftLeft(bits);
    return copy;
  }
  // Requires *this >= other.
  void Subtract(const BigUnsigned& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t difference = std::int64_t{limbs_[i]} - borrow - (i < other.limbs_.size() ? other.limbs_[i] : 0);
      borrow = difference < 0 ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    Trim();
  }
  // Divides in place by a divisor above 0; returns the remainder.
  std::uint32_t DivideBy(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      const std::uint64_t dividend = remainder << 32 | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(dividend / divisor);
      remainder = dividend % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(remainder);
  }
  // The decimal digits, most significant first: "0" for zero.
  std::string DecimalDigits() const {
    BigUnsigned rest = *this;
    std::string digits;  // least significant first, nine at a time
    do {
      std::uint32_t group = rest.DivideBy(1'000'000'000);
      for (int i = 0; i < 9; ++i, group /= 10) digits += static_cast<char>('0' + group % 10);
    } while (!rest.isZero());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return {digits.rbegin(), digits.rend()};
  }

  bool isZero() const { return limbs_.empty(); }
  int bitLength() const {
    if (limbs_.empty()) return 0;
    return static_cast<int>(32 * (limbs_.size() - 1)) + std::bit_width(limbs_.back());
  }
  friend std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
    }
    return std::strong_ordering::equal;
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;
};
