// The one arithmetic type with a 64-bit significand (IEEE 754 extended
// precision, rounding to nearest even): every expression is evaluated in it
// and rounded once to the precision of the value it is stored into.
#pragma once

#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>

// On x86-64 long double is the x87 extended format; anywhere else it would
// quietly be double precision, and every reading and formula would round twice.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must have a 64-bit significand");

class Extended {
 public:
  constexpr Extended() = default;
  // Every 64-bit integer fits the significand, so these are exact.
  template <std::integral Integer>
  explicit constexpr Extended(Integer n) : value_(static_cast<long double>(n)) {}
  // Widening is exact too; explicit so that float or double arithmetic never
  // slips in by accident.
  explicit constexpr Extended(double value) : value_(value) {}
  explicit constexpr Extended(float value) : value_(value) {}

  // value × 2^power, exact as long as the result stays inside the extended
  // range (far wider than double's: about 10^±4932).
  Extended ScaledByPowerOfTwo(int power) const { return FromLongDouble(std::ldexp(value_, power)); }

  // One rounding to nearest even, gradual underflow included; a magnitude
  // beyond the target's range gives an infinity.
  // Examples: Extended(1) + 2^-53 + 2^-63 -> 1 + 2^-52; 2^-1075 -> 0.
  double ToDouble() const { return static_cast<double>(value_); }
  float ToFloat() const { return static_cast<float>(value_); }

  bool isFinite() const { return std::isfinite(value_); }

  friend Extended operator+(Extended a, Extended b) { return FromLongDouble(a.value_ + b.value_); }
  friend Extended operator-(Extended a, Extended b) { return FromLongDouble(a.value_ - b.value_); }
  friend Extended operator*(Extended a, Extended b) { return FromLongDouble(a.value_ * b.value_); }
  friend Extended operator/(Extended a, Extended b) { return FromLongDouble(a.value_ / b.value_); }
  friend Extended operator-(Extended a) { return FromLongDouble(-a.value_); }
  // Exact comparisons; a negative zero equals 0.
  friend bool operator==(Extended a, Extended b) { return a.value_ == b.value_; }
  friend std::partial_ordering operator<=>(Extended a, Extended b) { return a.value_ <=> b.value_; }
  friend Extended Sqrt(Extended a) { return FromLongDouble(std::sqrt(a.value_)); }
  friend Extended Abs(Extended a) { return FromLongDouble(std::fabs(a.value_)); }

 private:
  static Extended FromLongDouble(long double value) {
    Extended result;
    result.value_ = value;
    return result;
  }

  long double value_ = 0;
};
