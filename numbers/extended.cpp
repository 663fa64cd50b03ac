// The operations of Extended on integers: each one forms its exact result, or
// enough of it to round (the bits to be kept, the next bit, and a sticky bit
// for everything below), and rounds once.
#include "numbers/extended.h"

#include <algorithm>
#include <cmath>

#ifndef __SIZEOF_INT128__
#error "Extended needs a compiler with unsigned __int128 (GCC and Clang on 64-bit targets)"
#endif

namespace {

using Uint128 = unsigned __int128;

constexpr int kInfinityField = Extended::kExponentMask;  // all ones: infinities and not-a-number values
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
bool IsNegative(Extended::Encoding e) { return (e.signAndExponent & Extended::kSignBit) != 0; }
bool IsNaN(Extended::Encoding e) { return ExponentField(e) == kInfinityField && (e.significand << 1) != 0; }
bool IsInfinite(Extended::Encoding e) { return ExponentField(e) == kInfinityField && (e.significand << 1) == 0; }
bool IsZero(Extended::Encoding e) { return ExponentField(e) == 0 && e.significand == 0; }

std::uint16_t Sign(bool negative) { return negative ? Extended::kSignBit : 0; }

Unpacked Unpack(Extended::Encoding e) {
  const int leadingZeros = std::countl_zero(e.significand);
  const int exponent = std::max(ExponentField(e), 1) - Extended::kBias - leadingZeros;
  return {IsNegative(e), exponent, e.significand << leadingZeros};
}

// Normal numbers, nearly every operand the program meets, need no
// normalizing: their leading bit is already at bit 63.
bool IsNormal(Extended::Encoding e) { return static_cast<unsigned>(ExponentField(e) - 1) < kInfinityField - 1; }
Unpacked UnpackNormal(Extended::Encoding e) {
  return {IsNegative(e), ExponentField(e) - Extended::kBias, e.significand};
}

Extended Zero(bool negative) { return Extended::FromEncoding(Sign(negative), 0); }
Extended Infinity(bool negative) { return Extended::FromEncoding(Sign(negative) | kInfinityField, kTopBit); }
// The x87's own answer to an invalid operation.
Extended DefaultNaN() { return Extended::FromEncoding(Extended::kSignBit | kInfinityField, kTopBit | kQuietBit); }

// A not-a-number operand passes through, quieted; of two, the one with the
// larger significand.
Extended PropagatedNaN(Extended::Encoding a, Extended::Encoding b) {
  Extended::Encoding chosen = a;
  if (!IsNaN(a) || (IsNaN(b) && (b.significand | kQuietBit) > (a.significand | kQuietBit))) chosen = b;
  return Extended::FromEncoding(chosen.signAndExponent, chosen.significand | kQuietBit);
}

// The rounding of a result among the subnormals (and of one so small that it
// rounds to zero): the same rule on the coarser grid of 2^-16445.
Extended RoundedSubnormal(bool negative, int field, Uint128 bits) {
  // The bits below the kept ones: the 64 below the significand, and one more
  // for each step of the exponent below the smallest normal one.
  const int dropped = 64 + 1 - field;
  std::uint64_t kept = 0;
  if (dropped < 128) {
    kept = static_cast<std::uint64_t>(bits >> dropped);
    const Uint128 rest = bits & ((Uint128{1} << dropped) - 1);
    const Uint128 half = Uint128{1} << (dropped - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
  } else if (dropped == 128 && bits > (Uint128{1} << 127)) {
    kept = 1;  // above half the smallest subnormal
  }
  // A subnormal that rounded up to 2^-16382 is the smallest normal number.
  return Extended::FromEncoding(Sign(negative) | ((kept & kTopBit) != 0 ? 1 : 0), kept);
}

// The one rounding. The exact value is bits/2^127 × 2^exponent, bit 127 of
// `bits` set; anything of the exact value below bit 0 has been folded into
// bit 0 (a sticky bit), which only ever has to tell a tie from "above".
Extended Rounded(bool negative, int exponent, Uint128 bits) {
  int field = exponent + Extended::kBias;
  if (field < 1) [[unlikely]] return RoundedSubnormal(negative, field, bits);
  auto kept = static_cast<std::uint64_t>(bits >> 64);
  const auto rest = static_cast<std::uint64_t>(bits);
  if (rest > kTopBit || (rest == kTopBit && (kept & 1) != 0)) {
    ++kept;
    if (kept == 0) {  // carried out of bit 63: 2^64 is 2^63 one place up
      kept = kTopBit;
      ++field;
    }
  }
  if (field >= kInfinityField) [[unlikely]] return Infinity(negative);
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

// x + y for finite non-zero operands (a difference is a sum with the sign of
// y turned): the operand of larger magnitude placed with bit 126 top, the
// other shifted to line up below it, with every bit shifted out folded into
// bit 0. The folded bit lands at least two places below the rounding place,
// even after cancelling one leading bit.
Extended SumOfNumbers(Unpacked x, Unpacked y) {
  // Which operand is the larger is a coin toss for the branch predictor, so
  // the two are exchanged with masks rather than a jump.
  const bool yLarger = y.exponent > x.exponent || (y.exponent == x.exponent && y.significand > x.significand);
  const std::uint64_t mask = std::uint64_t{0} - std::uint64_t{yLarger};
  const std::uint64_t significands = (x.significand ^ y.significand) & mask;
  const int exponents = (x.exponent ^ y.exponent) & static_cast<int>(mask);
  const bool signs = (x.negative != y.negative) && yLarger;
  x = {x.negative != signs, x.exponent ^ exponents, x.significand ^ significands};
  y = {y.negative != signs, y.exponent ^ exponents, y.significand ^ significands};
  // Beyond 127 places the smaller operand is all sticky bit anyway.
  const int distance = std::min(x.exponent - y.exponent, 127);
  // The smaller one's lowest set bit is shifted out when it lies more than 63
  // places below the larger one's lowest place.
  const bool sticky = distance - 63 > std::countr_zero(y.significand);
  const Uint128 large = Uint128{x.significand} << 63;
  const Uint128 small = ((Uint128{y.significand} << 63) >> distance) | (sticky ? 1 : 0);
  if (x.negative == y.negative) {
    const Uint128 sum = large + small;
    const bool carried = (sum >> 127) != 0;
    return Rounded(x.negative, x.exponent + (carried ? 1 : 0), carried ? sum : sum << 1);
  }
  const Uint128 difference = large - small;
  if (difference == 0) return Zero(false);  // exact cancellation gives +0
  const int shift = 128 - BitWidth(difference);
  return Rounded(x.negative, x.exponent + 1 - shift, difference << shift);
}

// The sums with a zero, a subnormal, an infinity or a not-a-number operand.
Extended SumOfSpecials(Extended::Encoding a, Extended::Encoding b, bool negativeB) {
  if (IsNaN(a) || IsNaN(b)) return PropagatedNaN(a, b);
  const bool negativeA = IsNegative(a);
  if (IsInfinite(a)) return IsInfinite(b) && negativeA != negativeB ? DefaultNaN() : Infinity(negativeA);
  if (IsInfinite(b)) return Infinity(negativeB);
  if (IsZero(b)) return IsZero(a) ? Zero(negativeA && negativeB) : Extended::FromEncoding(a.signAndExponent, a.significand);
  if (IsZero(a)) return Extended::FromEncoding(Sign(negativeB) | ExponentField(b), b.significand);
  Unpacked y = Unpack(b);
  y.negative = negativeB;
  return SumOfNumbers(Unpack(a), y);
}

Extended Sum(Extended::Encoding a, Extended::Encoding b, bool subtract) {
  const bool negativeB = IsNegative(b) != subtract;
  if (!IsNormal(a) || !IsNormal(b)) [[unlikely]] return SumOfSpecials(a, b, negativeB);
  Unpacked y = UnpackNormal(b);
  y.negative = negativeB;
  return SumOfNumbers(UnpackNormal(a), y);
}

// The square root of n = significand × 2^63, or × 2^64 when `odd`, rounded
// to the nearest whole number (never a tie: (m + 1/2)^2 is not a whole
// number). n lies in [2^126, 2^128) and the root in [2^63, 2^64): even at the
// largest radicand, (2^64 - 1) × 2^64, the root is below 2^64 - 1/2.
//
// One short chain of dependent steps: a double estimate r0 of the root,
// within 2^13 of it; one Newton step r0 + (n - r0^2) / (2 r0) in fixed point,
// which lands within 2^-36 of the root. Its nearest whole number m is the
// answer unless the root lies within 2^-30 of a midpoint; only then (about
// one radicand in 2^29) does the exact check -m < n - m^2 <= m decide, off
// the chain that every other root takes. How the floating-point unit rounds
// moves only the estimate, never the result.
std::uint64_t RoundedSquareRoot(std::uint64_t significand, bool odd) {
  // top = n / 2^66 in [2^60, 2^62), cut to a double's 53 bits, built from its
  // encoding: the significand's top bits below an exponent of 60 or 61 (the
  // leading bit, at the bottom of the exponent field, adds one to it). No
  // branch on the parity, a coin toss for the branch predictor.
  const int one = odd ? 1 : 0;
  const std::uint64_t exponent = static_cast<std::uint64_t>(1023 + 59 + one) << 52;
  const double top = std::bit_cast<double>((significand >> 11) + exponent);
  // The division for the step's reciprocal runs beside the square root.
  const double halfOverTop = 0.5 / top;
  const double root = std::sqrt(top);
  // root lies in [2^30, 2^31] (2^31 itself only rounded up to it). Below
  // 2^31 the exponent field is odd, so the encoding shifted left by 11 is
  // root × 2^33 exactly; one less keeps 2^31 in range too, where the shifted
  // encoding is 0. So r0 = root × 2^33 - 1.
  const std::uint64_t r0 = (std::bit_cast<std::uint64_t>(root) << 11) - 1;
  // The Newton step (n - r0^2) / (2 r0): the residual is below 2^78, the
  // step below 2^13. The reciprocal 2^126 / (2 r0), in [2^61, 2^62], is
  // root / (2 top) × 2^93 within a relative 2^-49.
  const Uint128 n = Uint128{significand >> (1 - one)} << 64 | (significand << 63 << one);
  const auto residual = static_cast<__int128>(n - Uint128{r0} * r0);
  const auto reciprocal = static_cast<std::int64_t>(root * halfOverTop * 0x1p93);
  const auto scaledResidual = static_cast<std::int64_t>(residual >> 16);
  // The product's high word is the step × 2^46. Rounded to a whole step by
  // adding a half: the bits below the step then tell how far the estimate
  // is from a midpoint (0 or 2^46 right on it).
  const auto stepTimes2To46 = static_cast<std::int64_t>((static_cast<__int128>(scaledResidual) * reciprocal) >> 64);
  const std::int64_t rounded = stepTimes2To46 + (std::int64_t{1} << 45);
  const std::uint64_t m = r0 + static_cast<std::uint64_t>(rounded >> 46);
  constexpr std::uint64_t kFraction = (std::uint64_t{1} << 46) - 1;
  constexpr std::uint64_t kMargin = std::uint64_t{1} << 16;  // 2^-30
  if (((static_cast<std::uint64_t>(rounded) + kMargin) & kFraction) >= 2 * kMargin) [[likely]] return m;
  // The check, in wrapping arithmetic: n - m^2 is far inside the signed range.
  const auto excess = static_cast<__int128>(n - Uint128{m} * m);
  const auto whole = static_cast<__int128>(m);
  return m + (excess > whole ? 1 : 0) - (excess <= -whole ? 1 : 0);
}

}  // namespace

Extended Extended::ScaledByPowerOfTwo(int power) const {
  const Encoding e = encoding();
  if (ExponentField(e) == kInfinityField || IsZero(e)) return *this;
  const Unpacked value = Unpack(e);
  // Far beyond either end the result is 0 or infinity anyway; the clamp only
  // keeps the exponent sum inside an int.
  const int exponent = value.exponent + std::clamp(power, -4 * Extended::kBias, 4 * Extended::kBias);
  return Rounded(value.negative, exponent, Uint128{value.significand} << 64);
}

// The narrowing of a normal number whose exponent is inside the target's
// normal range, the common case: a fixed shift, and the hidden bit added into
// the exponent field so that a carry out of the significand moves it on, up
// to the infinity's field.
template <int kPrecision, int kMinExponent>
std::uint64_t NormalBinaryBits(Unpacked value) {
  constexpr int kShift = 64 - kPrecision;
  std::uint64_t kept = value.significand >> kShift;
  const std::uint64_t rest = value.significand & ((std::uint64_t{1} << kShift) - 1);
  constexpr std::uint64_t kHalf = std::uint64_t{1} << (kShift - 1);
  if (rest > kHalf || (rest == kHalf && (kept & 1) != 0)) ++kept;
  return (std::uint64_t(value.exponent - kMinExponent) << (kPrecision - 1)) + kept;
}

double Extended::ToDouble() const {
  const Encoding e = encoding();
  const std::uint64_t sign = std::uint64_t{IsNegative(e)} << 63;
  const int exponent = ExponentField(e) - Extended::kBias;
  if (IsNormal(e) && exponent >= -1022 && exponent <= 1023) {
    return std::bit_cast<double>(sign | NormalBinaryBits<53, -1022>(UnpackNormal(e)));
  }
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
  const int exponent = ExponentField(e) - Extended::kBias;
  if (IsNormal(e) && exponent >= -126 && exponent <= 127) {
    return std::bit_cast<float>(sign | static_cast<std::uint32_t>(NormalBinaryBits<24, -126>(UnpackNormal(e))));
  }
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

namespace {

Extended ProductOfNumbers(bool negative, Unpacked x, Unpacked y) {
  // The product of two significands in [2^63, 2^64) lies in [2^126, 2^128).
  const Uint128 product = Uint128{x.significand} * y.significand;
  if ((product >> 127) != 0) return Rounded(negative, x.exponent + y.exponent + 1, product);
  return Rounded(negative, x.exponent + y.exponent, product << 1);
}

Extended ProductOfSpecials(bool negative, Extended::Encoding a, Extended::Encoding b) {
  if (IsNaN(a) || IsNaN(b)) return PropagatedNaN(a, b);
  if (IsInfinite(a) || IsInfinite(b)) return IsZero(a) || IsZero(b) ? DefaultNaN() : Infinity(negative);
  if (IsZero(a) || IsZero(b)) return Zero(negative);
  return ProductOfNumbers(negative, Unpack(a), Unpack(b));
}

// The 64-bit quotient and remainder of (high:low) / divisor, for high <
// divisor (so that the quotient fits). x86-64 has this as one instruction;
// the compiler's 128-bit division would call a general routine for it.
struct DigitAndRemainder {
  std::uint64_t digit;
  std::uint64_t remainder;
};
DigitAndRemainder DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  std::uint64_t digit = 0;
  std::uint64_t remainder = 0;
  __asm__("divq %4" : "=a"(digit), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor) : "cc");
  return {digit, remainder};
#else
  const Uint128 dividend = Uint128{high} << 64 | low;
  const auto digit = static_cast<std::uint64_t>(dividend / divisor);
  return {digit, static_cast<std::uint64_t>(dividend - Uint128{digit} * divisor)};
#endif
}

// Long division in two 64-bit digits. The dividend is lined up so that the
// first digit is a full one, in [2^63, 2^64): one place less when the
// dividend's significand is the larger. Each partial remainder stays below
// the divisor, so each digit fits a word.
Extended QuotientOfNumbers(bool negative, Unpacked x, Unpacked y) {
  const std::uint64_t divisor = y.significand;
  const bool lower = x.significand < divisor;
  const Uint128 dividend = Uint128{x.significand} << (lower ? 64 : 63);
  const DigitAndRemainder high =
      DivideWide(static_cast<std::uint64_t>(dividend >> 64), static_cast<std::uint64_t>(dividend), divisor);
  const DigitAndRemainder low = DivideWide(high.remainder, 0, divisor);
  const bool inexact = low.remainder != 0;
  const Uint128 bits = (Uint128{high.digit} << 64) | low.digit | (inexact ? 1 : 0);
  return Rounded(negative, x.exponent - y.exponent - (lower ? 1 : 0), bits);
}

Extended QuotientOfSpecials(bool negative, Extended::Encoding a, Extended::Encoding b) {
  if (IsNaN(a) || IsNaN(b)) return PropagatedNaN(a, b);
  if (IsInfinite(a)) return IsInfinite(b) ? DefaultNaN() : Infinity(negative);
  if (IsInfinite(b)) return Zero(negative);
  if (IsZero(b)) return IsZero(a) ? DefaultNaN() : Infinity(negative);
  if (IsZero(a)) return Zero(negative);
  return QuotientOfNumbers(negative, Unpack(a), Unpack(b));
}

}  // namespace

Extended operator*(Extended a, Extended b) {
  const Extended::Encoding ea = a.encoding();
  const Extended::Encoding eb = b.encoding();
  const bool negative = IsNegative(ea) != IsNegative(eb);
  if (!IsNormal(ea) || !IsNormal(eb)) [[unlikely]] return ProductOfSpecials(negative, ea, eb);
  return ProductOfNumbers(negative, UnpackNormal(ea), UnpackNormal(eb));
}

Extended operator/(Extended a, Extended b) {
  const Extended::Encoding ea = a.encoding();
  const Extended::Encoding eb = b.encoding();
  const bool negative = IsNegative(ea) != IsNegative(eb);
  if (!IsNormal(ea) || !IsNormal(eb)) [[unlikely]] return QuotientOfSpecials(negative, ea, eb);
  return QuotientOfNumbers(negative, UnpackNormal(ea), UnpackNormal(eb));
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
  const Unpacked x = IsNormal(e) ? UnpackNormal(e) : Unpack(e);
  // An even exponent halves; an odd one lends the significand one more bit.
  // Either way the radicand n lies in [2^126, 2^128) and its root in
  // [2^63, 2^64), a full significand.
  const bool odd = (x.exponent & 1) != 0;
  const std::uint64_t significand = RoundedSquareRoot(x.significand, odd);
  // Far inside the range, and the root's rounding was the whole rounding.
  const int exponent = (x.exponent - (odd ? 1 : 0)) / 2;
  return Extended::FromEncoding(static_cast<std::uint16_t>(exponent + Extended::kBias), significand);
}
