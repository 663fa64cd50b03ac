// The one arithmetic type with a 64-bit significand (IEEE 754 extended
// precision, rounding to nearest even), written in integer arithmetic so that
// every processor gives the same bits: every expression is evaluated in it and
// rounded once to the precision of the value it is stored into.
//
// The value set is that of the x87 80-bit format: a sign, a 15-bit exponent
// and a 64-bit significand whose leading bit is explicit. Normal magnitudes
// run from 2^-16382 to (2 - 2^-63) × 2^16383; below them lie the subnormals,
// down to 2^-16445 (underflow is gradual); beyond them, the infinities.
//
// The rounding rule. Each of + - × ÷ and Sqrt forms the exact result and
// rounds it once to 64 significant bits: to the nearest such value, and of two
// equally near the one whose last bit is 0. A result too small for 64 bits at
// the bottom of the range rounds the same way to the subnormal grid (multiples
// of 2^-16445); one whose rounded magnitude is 2^16384 or more is an infinity.
//   2^64 + 2^33 + 1 (that is (2^32 + 1)^2) -> 2^64 + 2^33   a tie: to even
//   2^64 + 3                               -> 2^64 + 4      a tie: to even
//   1 + 2^-64                              -> 1             a tie: to even
//   1 + 2^-64 + 2^-100                     -> 1 + 2^-63     just above the tie
//   1 / 3   -> 0xAAAAAAAAAAAAAAAB × 2^-65
//   Sqrt(2) -> 0xB504F333F9DE6484 × 2^-63
//   2^-16445 × 0.5 -> 0 (a tie: to even); 2^-16445 × 0.75 -> 2^-16445
//   2^16383 × 2 -> infinity
// Conversions from integers of up to 64 bits, from float and from double are
// exact. ToDouble and ToFloat round once, by the same rule, straight from the
// 64-bit value to the target's precision, its subnormals included; a rounded
// magnitude beyond the target's largest finite value is an infinity.
// Operations with no number as their result (∞ - ∞, 0 × ∞, 0 / 0, ∞ / ∞, the
// square root of a negative number) give a not-a-number value; a non-zero
// number divided by zero gives an infinity. The program stops at its
// arithmetic limits (numbers/arithmetic.h) before any of these is formed.
#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>

class Extended {
 public:
  // The x87 80-bit layout, bit for bit: sign and biased exponent (bias 16383;
  // 0 for zeros and subnormals, 0x7FFF for infinities and not-a-number
  // values), then the significand with its leading bit explicit.
  struct Encoding {
    std::uint16_t signAndExponent;
    std::uint64_t significand;
    friend bool operator==(const Encoding&, const Encoding&) = default;
  };
  static constexpr int kBias = 16383;
  static constexpr std::uint16_t kSignBit = 0x8000;
  static constexpr std::uint16_t kExponentMask = 0x7FFF;

  constexpr Extended() = default;
  // Every 64-bit integer fits the significand, so these are exact; 0 is +0.
  template <std::integral Integer>
  explicit constexpr Extended(Integer n) {
    bool negative = false;
    if constexpr (std::signed_integral<Integer>) negative = n < 0;
    const auto magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    if (magnitude == 0) return;
    const int leadingZeros = std::countl_zero(magnitude);
    *this = FromEncoding(Sign(negative) | static_cast<std::uint16_t>(kBias + 63 - leadingZeros),
                         magnitude << leadingZeros);
  }
  // Widening is exact too; explicit so that float or double arithmetic never
  // slips in by accident.
  explicit constexpr Extended(double value) : Extended(FromBinary(std::bit_cast<std::uint64_t>(value), 52, 11)) {}
  explicit constexpr Extended(float value) : Extended(FromBinary(std::bit_cast<std::uint32_t>(value), 23, 8)) {}

  // The value with these bits. They must be ones the x87 itself forms: a
  // normal number's leading bit set, a subnormal's (exponent 0) clear.
  // Example: FromEncoding(0x3FFF, 0x8000000000000000) is 1.
  static constexpr Extended FromEncoding(std::uint16_t signAndExponent, std::uint64_t significand) {
    Extended value;
    value.signAndExponent_ = signAndExponent;
    value.significand_ = significand;
    return value;
  }
  constexpr Encoding encoding() const { return {signAndExponent_, significand_}; }

  // value × 2^power, exact as long as the result stays inside the range;
  // rounded by the rule above where it falls among the subnormals.
  // Examples: 3 scaled by -1 -> 1.5; 1 scaled by -16446 -> 0.
  Extended ScaledByPowerOfTwo(int power) const;

  // One rounding to nearest even, gradual underflow included; a magnitude
  // beyond the target's range gives an infinity.
  // Examples: Extended(1) + 2^-53 + 2^-63 -> 1 + 2^-52; 2^-1075 -> 0.
  double ToDouble() const;
  float ToFloat() const;

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b);
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);
  friend constexpr Extended operator-(Extended a) {
    return FromEncoding(a.signAndExponent_ ^ kSignBit, a.significand_);
  }
  // Exact comparisons; a negative zero equals 0, and a not-a-number value is
  // unordered with everything, itself included.
  friend bool operator==(Extended a, Extended b) { return (a <=> b) == 0; }
  friend std::partial_ordering operator<=>(Extended a, Extended b);
  // The correctly rounded square root; that of -0 is -0.
  friend Extended Sqrt(Extended a);
  friend constexpr Extended Abs(Extended a) {
    return FromEncoding(a.signAndExponent_ & kExponentMask, a.significand_);
  }

 private:
  static constexpr std::uint16_t Sign(bool negative) { return negative ? kSignBit : 0; }

  // A float or double given by its bits, with `fractionBits` stored bits of
  // significand below `exponentBits` bits of biased exponent.
  template <std::unsigned_integral Bits>
  static constexpr Extended FromBinary(Bits bits, int fractionBits, int exponentBits) {
    const bool negative = (bits >> (fractionBits + exponentBits)) != 0;
    const int exponentField = static_cast<int>((bits >> fractionBits) & ((Bits{1} << exponentBits) - 1));
    const std::uint64_t fraction = bits & ((Bits{1} << fractionBits) - 1);
    const int binaryBias = (1 << (exponentBits - 1)) - 1;
    const int topBit = 63 - fractionBits;  // lifts the fraction's leading place to bit 63
    if (exponentField == (1 << exponentBits) - 1) {
      // Infinity, or not-a-number (quieted, its payload kept in the top bits).
      const std::uint64_t payload = fraction == 0 ? 0 : (std::uint64_t{1} << 62) | (fraction << topBit);
      return FromEncoding(Sign(negative) | kExponentMask, (std::uint64_t{1} << 63) | payload);
    }
    if (exponentField == 0) {
      if (fraction == 0) return FromEncoding(Sign(negative), 0);
      // Subnormal: fraction × 2^(1 - binaryBias - fractionBits), normal here.
      const int leadingZeros = std::countl_zero(fraction);
      return FromEncoding(
          Sign(negative) | static_cast<std::uint16_t>(kBias + 1 - binaryBias - (leadingZeros - topBit)),
          fraction << leadingZeros);
    }
    return FromEncoding(Sign(negative) | static_cast<std::uint16_t>(kBias + exponentField - binaryBias),
                        (std::uint64_t{1} << 63) | (fraction << topBit));
  }

  std::uint16_t signAndExponent_ = 0;
  std::uint64_t significand_ = 0;
};
