// The operations of Extended on integers: each one forms its exact result, or
// enough of it to round (the bits to be kept, the next bit, and a sticky bit
// for everything below), and rounds once.
#include "console/extended.h"

#include <algorithm>
#include <cmath>
#include <limits>

#ifndef __SIZEOF_INT128__
#error "Extended needs a compiler with unsigned __int128 (GCC and Clang on 64-bit targets)"
#endif

namespace {

using Uint128 = unsigned __int128;

constexpr int kBias = 16383;
constexpr int kInfinityField = 0x7FFF;
constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

// A finite non-zero value taken apart: significand × 2^(exponent - 63) with
// the significand's bit 63 set, whatever the encoding (subnormals included).
struct Unpacked {
  bool negative;
  int exponent;
  std::uint64_t significand;
};

int ExponentField(Extended::Encoding e) { return e.signAndExponent & kInfinityField; }
bool IsNegative(Extended::Encoding e) { return (e.signAndExponent & kSignBit) != 0; }
bool IsNaN(Extended::Encoding e) { return ExponentField(e) == kInfinityField && (e.significand << 1) != 0; }
bool IsInfinite(Extended::Encoding e) { return ExponentField(e) == kInfinityField && (e.significand << 1) == 0; }
bool IsZero(Extended::Encoding e) { return ExponentField(e) == 0 && e.significand == 0; }

std::uint16_t Sign(bool negative) { return negative ? kSignBit : 0; }

Unpacked Unpack(Extended::Encoding e) {
  const int leadingZeros = std::countl_zero(e.significand);
  return {IsNegative(e), std::max(ExponentField(e), 1) - kBias - leadingZeros, e.significand << leadingZeros};
}

Extended Zero(bool negative) { return Extended::FromEncoding(Sign(negative), 0); }
Extended Infinity(bool negative) { return Extended::FromEncoding(Sign(negative) | kInfinityField, kTopBit); }
// The x87's own answer to an invalid operation.
Extended DefaultNaN() { return Extended::FromEncoding(kSignBit | kInfinityField, kTopBit | kQuietBit); }

// A not-a-number operand passes through, quieted; of two, the one with the
// larger significand.
Extended PropagatedNaN(Extended::Encoding a, Extended::Encoding b) {
  Extended::Encoding chosen = a;
  if (!IsNaN(a) || (IsNaN(b) && (b.significand | kQuietBit) > (a.significand | kQuietBit))) chosen = b;
  return Extended::FromEncoding(chosen.signAndExponent, chosen.significand | kQuietBit);
}

// The one rounding. The exact value is bits/2^127 × 2^exponent, bit 127 of
// `bits` set; anything of the exact value below bit 0 has been folded into
// bit 0 (a sticky bit), which only ever has to tell a tie from "above".
Extended Rounded(bool negative, int exponent, Uint128 bits) {
  int field = exponent + kBias;
  // The bits below the kept ones, and where they start: the 64 below the
  // significand for a normal result, more for a subnormal one.
  int dropped = 64;
  if (field < 1) {
    dropped += 1 - field;
    field = 0;
  }
  std::uint64_t kept = 0;
  if (dropped < 128) {
    kept = static_cast<std::uint64_t>(bits >> dropped);
    const Uint128 rest = bits & ((Uint128{1} << dropped) - 1);
    const Uint128 half = Uint128{1} << (dropped - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
  } else if (dropped == 128 && bits > (Uint128{1} << 127)) {
    kept = 1;  // above half the smallest subnormal
  }
  if (field == 0) {
    // A subnormal that rounded up to 2^-16382 is the smallest normal number.
    if ((kept & kTopBit) != 0) field = 1;
    return Extended::FromEncoding(Sign(negative) | static_cast<std::uint16_t>(field), kept);
  }
  if (kept == 0) {  // carried out of bit 63: 2^64 is 2^63 one place up
    kept = kTopBit;
    ++field;
  }
  if (field >= kInfinityField) return Infinity(negative);
  return Extended::FromEncoding(Sign(negative) | static_cast<std::uint16_t>(field), kept);
}

// significand/2^shift rounded to nearest even; shift >= 1 and bit 63 of the
// significand set.
std::uint64_t RoundedShift(std::uint64_t significand, int shift) {
  if (shift > 64) return 0;              // below half the last place
  if (shift == 64) return significand > kTopBit ? 1 : 0;
  const std::uint64_t kept = significand >> shift;
  const std::uint64_t rest = significand & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return kept + ((rest > half || (rest == half && (kept & 1) != 0)) ? 1 : 0);
}

// The bits of the binary format with `precision` significand bits (the
// leading one hidden) and exponents from minExponent to maxExponent, sign
// left out. The hidden bit is added into the exponent field, so a carry out
// of the significand, up to the infinity's field, takes care of itself.
std::uint64_t BinaryBits(Unpacked value, int precision, int minExponent, int maxExponent) {
  if (value.exponent > maxExponent) return std::uint64_t(2 * maxExponent + 1) << (precision - 1);
  const int shift = 64 - precision + std::max(minExponent - value.exponent, 0);
  const std::uint64_t kept = RoundedShift(value.significand, shift);
  if (value.exponent < minExponent) return kept;  // subnormal, or the smallest normal after the carry
  return (std::uint64_t(value.exponent - minExponent) << (precision - 1)) + kept;
}

int BitWidth(Uint128 n) {
  const auto high = static_cast<std::uint64_t>(n >> 64);
  return high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(n));
}

// a + b, or a - b with `subtract`: the operand of larger magnitude placed
// with bit 126 top, the other shifted to line up below it, with every bit
// shifted out folded into bit 0. The folded bit lands at least two places
// below the rounding place, even after cancelling one leading bit.
Extended Sum(Extended::Encoding a, Extended::Encoding b, bool subtract) {
  if (IsNaN(a) || IsNaN(b)) return PropagatedNaN(a, b);
  const bool negativeA = IsNegative(a);
  const bool negativeB = IsNegative(b) != subtract;
  if (IsInfinite(a)) return IsInfinite(b) && negativeA != negativeB ? DefaultNaN() : Infinity(negativeA);
  if (IsInfinite(b)) return Infinity(negativeB);
  if (IsZero(b)) return IsZero(a) ? Zero(negativeA && negativeB) : Extended::FromEncoding(a.signAndExponent, a.significand);
  if (IsZero(a)) return Extended::FromEncoding(Sign(negativeB) | ExponentField(b), b.significand);

  Unpacked large = Unpack(a);
  Unpacked small = Unpack(b);
  small.negative = negativeB;
  if (small.exponent > large.exponent ||
      (small.exponent == large.exponent && small.significand > large.significand)) {
    std::swap(large, small);
  }
  const Uint128 largeBits = Uint128{large.significand} << 63;
  const Uint128 smallAligned = Uint128{small.significand} << 63;
  const int distance = large.exponent - small.exponent;
  Uint128 smallBits = 1;
  if (distance < 128) {
    smallBits = smallAligned >> distance;
    if ((smallBits << distance) != smallAligned) smallBits |= 1;
  }
  const Uint128 bits = large.negative == small.negative ? largeBits + smallBits : largeBits - smallBits;
  if (bits == 0) return Zero(false);  // exact cancellation gives +0
  const int shift = 128 - BitWidth(bits);
  return Rounded(large.negative, large.exponent + 1 - shift, bits << shift);
}

// isqrt(n) and n - isqrt(n)^2 for 2^126 <= n < 2^128. A double estimate and
// one correction step bring the root within a step or two; the exact integer
// checks after them decide, so the result never depends on how the floating
// point unit rounds.
struct RootAndRemainder {
  std::uint64_t root;
  Uint128 remainder;
};
RootAndRemainder IntegerSquareRoot(Uint128 n) {
  constexpr double kTwoTo32 = 4294967296.0;
  constexpr double kTwoTo64 = 18446744073709551616.0;
  const double estimate = std::sqrt(static_cast<double>(static_cast<std::uint64_t>(n >> 64))) * kTwoTo32;
  std::uint64_t root = estimate >= kTwoTo64 ? std::numeric_limits<std::uint64_t>::max()
                                            : static_cast<std::uint64_t>(estimate);
  // One Newton step on the residual n - root^2 (about 2^77 at most).
  const Uint128 square = Uint128{root} * root;
  const bool above = square > n;
  const Uint128 residual = above ? square - n : n - square;
  const double step =
      static_cast<double>(static_cast<std::uint64_t>(residual >> 32)) * kTwoTo32 / (2.0 * static_cast<double>(root));
  const auto correction = static_cast<std::uint64_t>(step);
  if (above) {
    root -= correction;
  } else {
    root = correction > std::numeric_limits<std::uint64_t>::max() - root ? std::numeric_limits<std::uint64_t>::max()
                                                                         : root + correction;
  }
  while (Uint128{root} * root > n) --root;
  Uint128 remainder = n - Uint128{root} * root;
  // (root + 1)^2 <= n exactly when the remainder is at least 2 root + 1.
  while (remainder > 2 * Uint128{root}) {
    remainder -= 2 * Uint128{root} + 1;
    ++root;
  }
  return {root, remainder};
}

}  // namespace

Extended Extended::ScaledByPowerOfTwo(int power) const {
  const Encoding e = encoding();
  if (ExponentField(e) == kInfinityField || IsZero(e)) return *this;
  const Unpacked value = Unpack(e);
  // Far beyond either end the result is 0 or infinity anyway; the clamp only
  // keeps the exponent sum inside an int.
  const int exponent = value.exponent + std::clamp(power, -4 * kBias, 4 * kBias);
  return Rounded(value.negative, exponent, Uint128{value.significand} << 64);
}

double Extended::ToDouble() const {
  const Encoding e = encoding();
  const std::uint64_t sign = std::uint64_t{IsNegative(e)} << 63;
  if (IsZero(e)) return std::bit_cast<double>(sign);
  if (ExponentField(e) == kInfinityField) {
    const std::uint64_t payload = IsNaN(e) ? (std::uint64_t{1} << 51) | ((e.significand << 2) >> 13) : 0;
    return std::bit_cast<double>(sign | (std::uint64_t{0x7FF} << 52) | payload);
  }
  return std::bit_cast<double>(sign | BinaryBits(Unpack(e), 53, -1022, 1023));
}

float Extended::ToFloat() const {
  const Encoding e = encoding();
  const std::uint32_t sign = std::uint32_t{IsNegative(e)} << 31;
  if (IsZero(e)) return std::bit_cast<float>(sign);
  if (ExponentField(e) == kInfinityField) {
    const std::uint32_t payload =
        IsNaN(e) ? (std::uint32_t{1} << 22) | static_cast<std::uint32_t>((e.significand << 2) >> 42) : 0;
    return std::bit_cast<float>(sign | (std::uint32_t{0xFF} << 23) | payload);
  }
  return std::bit_cast<float>(sign | static_cast<std::uint32_t>(BinaryBits(Unpack(e), 24, -126, 127)));
}

Extended operator+(Extended a, Extended b) { return Sum(a.encoding(), b.encoding(), false); }
Extended operator-(Extended a, Extended b) { return Sum(a.encoding(), b.encoding(), true); }

Extended operator*(Extended a, Extended b) {
  const Extended::Encoding ea = a.encoding();
  const Extended::Encoding eb = b.encoding();
  if (IsNaN(ea) || IsNaN(eb)) return PropagatedNaN(ea, eb);
  const bool negative = IsNegative(ea) != IsNegative(eb);
  if (IsInfinite(ea) || IsInfinite(eb)) return IsZero(ea) || IsZero(eb) ? DefaultNaN() : Infinity(negative);
  if (IsZero(ea) || IsZero(eb)) return Zero(negative);
  const Unpacked x = Unpack(ea);
  const Unpacked y = Unpack(eb);
  // The product of two significands in [2^63, 2^64) lies in [2^126, 2^128).
  const Uint128 product = Uint128{x.significand} * y.significand;
  if ((product >> 127) != 0) return Rounded(negative, x.exponent + y.exponent + 1, product);
  return Rounded(negative, x.exponent + y.exponent, product << 1);
}

Extended operator/(Extended a, Extended b) {
  const Extended::Encoding ea = a.encoding();
  const Extended::Encoding eb = b.encoding();
  if (IsNaN(ea) || IsNaN(eb)) return PropagatedNaN(ea, eb);
  const bool negative = IsNegative(ea) != IsNegative(eb);
  if (IsInfinite(ea)) return IsInfinite(eb) ? DefaultNaN() : Infinity(negative);
  if (IsInfinite(eb)) return Zero(negative);
  if (IsZero(eb)) return IsZero(ea) ? DefaultNaN() : Infinity(negative);
  if (IsZero(ea)) return Zero(negative);
  const Unpacked x = Unpack(ea);
  const Unpacked y = Unpack(eb);
  // Long division in 64-bit digits; each partial remainder is below the
  // divisor, so each digit fits a word. The quotient's leading one and the 64
  // bits after it fill `bits` from bit 127 down, with room for the sticky bit.
  const std::uint64_t divisor = y.significand;
  if (x.significand >= divisor) {
    // Quotient in [1, 2): a leading 1, then one 64-bit digit.
    const Uint128 dividend = Uint128{x.significand - divisor} << 64;
    const auto digit = static_cast<std::uint64_t>(dividend / divisor);
    const bool inexact = dividend - Uint128{digit} * divisor != 0;
    const Uint128 bits = (Uint128{1} << 127) | (Uint128{digit} << 63) | (inexact ? 1 : 0);
    return Rounded(negative, x.exponent - y.exponent, bits);
  }
  // Quotient in (1/2, 1): two 64-bit digits.
  const Uint128 dividend = Uint128{x.significand} << 64;
  const auto high = static_cast<std::uint64_t>(dividend / divisor);
  const Uint128 nextDividend = (dividend - Uint128{high} * divisor) << 64;
  const auto low = static_cast<std::uint64_t>(nextDividend / divisor);
  const bool inexact = nextDividend - Uint128{low} * divisor != 0;
  const Uint128 bits = (Uint128{high} << 64) | low | (inexact ? 1 : 0);
  return Rounded(negative, x.exponent - y.exponent - 1, bits);
}

std::partial_ordering operator<=>(Extended a, Extended b) {
  const Extended::Encoding ea = a.encoding();
  const Extended::Encoding eb = b.encoding();
  if (IsNaN(ea) || IsNaN(eb)) return std::partial_ordering::unordered;
  if (IsZero(ea) && IsZero(eb)) return std::partial_ordering::equivalent;
  const bool negativeA = IsNegative(ea);
  const bool negativeB = IsNegative(eb);
  if (negativeA != negativeB) return negativeA ? std::partial_ordering::less : std::partial_ordering::greater;
  // The encoding orders magnitudes: the exponent field first, then the
  // significand (a subnormal's field is 0 and its leading bit clear).
  const Uint128 magnitudeA = Uint128{static_cast<std::uint64_t>(ExponentField(ea))} << 64 | ea.significand;
  const Uint128 magnitudeB = Uint128{static_cast<std::uint64_t>(ExponentField(eb))} << 64 | eb.significand;
  return negativeA ? magnitudeB <=> magnitudeA : magnitudeA <=> magnitudeB;
}

Extended Sqrt(Extended a) {
  const Extended::Encoding e = a.encoding();
  if (IsNaN(e)) return PropagatedNaN(e, e);
  if (IsZero(e)) return a;
  if (IsNegative(e)) return DefaultNaN();
  if (IsInfinite(e)) return a;
  const Unpacked x = Unpack(e);
  // An even exponent halves; an odd one lends the significand one more bit.
  // Either way the radicand n lies in [2^126, 2^128) and its root in
  // [2^63, 2^64), a full significand.
  const bool odd = (x.exponent & 1) != 0;
  const RootAndRemainder root = IntegerSquareRoot(Uint128{x.significand} << (odd ? 64 : 63));
  // The exact root lies between root and root + 1, never on the midpoint
  // ((root + 1/2)^2 is not a whole number): above it when the remainder
  // exceeds root.
  std::uint64_t below = root.remainder != 0 ? 1 : 0;
  if (root.remainder > root.root) below |= kTopBit;
  const int exponent = (x.exponent - (odd ? 1 : 0)) / 2;
  return Rounded(false, exponent, (Uint128{root.root} << 64) | below);
}
