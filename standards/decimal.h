// Exact decimal values: an integer significand and a power of ten, so that
// the values that a code defines (4k7 ±5 % is 4465 to 4935, 0R1 is 0.1) are
// held and worked out without any rounding. An operation either gives the
// exact result or says that it does not fit; nothing is ever rounded.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

// significand × 10^exponent. Many pairs stand for one value ({47, 2} and
// {4700, 0}); comparisons are by value.
struct Decimal {
  std::int64_t significand = 0;
  int exponent = 0;

  // The most significant digits that a reader takes: 18 always fit a
  // significand, with room for the tolerance products.
  static constexpr int kMostDigits = 18;

  // The trailing zeros of the significand moved into the exponent; zero
  // becomes {0, 0}. Examples: {4700, 0} -> {47, 2}; {0, 5} -> {0, 0}.
  Decimal Normalized() const;
  // Digits of the significand once normalized: 4465 -> 4; 4700 -> 2; 0 -> 0.
  int SignificantDigits() const;
  // The power of ten of the leading digit: 4465 -> 3; 0.1 -> -1; 0 -> 0.
  int LeadingPower() const;
  bool IsZero() const { return significand == 0; }
  bool IsNegative() const { return significand < 0; }

  // The nearest double, correctly rounded: {1, -1} -> 0.1; {47, 2} -> 4700.
  // An exponent beyond double's range gives an infinity or zero.
  double ToDouble() const;
  // Every digit, in plain positional form with no exponent:
  // {4465, 0} -> "4465"; {1, -1} -> "0.1"; {47, 8} -> "4700000000";
  // {-25, -2} -> "-0.25"; {4700, -3} -> "4.7" (trailing zeros dropped).
  std::string PlainText() const;

  // A finite double rounded correctly (to nearest, ties to even) to
  // `digits` significant digits, 1 to 17: Rounded(0.0010638, 4) -> 0.001064;
  // Rounded(999.96, 4) -> 1000; Rounded(0, 4) -> 0.
  static Decimal Rounded(double value, int digits);
  // The fewest significant digits that read back as the same double:
  // Shortest(0.1) -> 0.1, not the double's exact 0.1000000000000000055...;
  // Shortest(5 / 0.02) -> 250.
  static Decimal Shortest(double value);
  // The same digits found by rounding to 1, 2, ... 17 digits in turn until
  // they read back: what Shortest does with a library that has no shortest
  // form of its own (the web build's).
  static Decimal ShortestByRounding(double value);
};

// a × b, a + b and a - b exactly, or nullopt when the significand would
// leave 64 bits. Examples: Product({47, 2}, {95, -2}) -> 4465;
// Sum({1, -1}, {2, -1}) -> 0.3 exactly.
std::optional<Decimal> Product(Decimal a, Decimal b);
std::optional<Decimal> Sum(Decimal a, Decimal b);
std::optional<Decimal> Difference(Decimal a, Decimal b);

// a / b for b not zero, rounded once when both line up on one exponent as
// integers of at most 53 bits (then as precise as a double can be), else
// from their doubles. Example: Ratio(10, 1.1) -> 100 / 11, 9.090909090909092,
// where 10 / 1.1 in doubles gives 9.09090909090909.
double Ratio(Decimal a, Decimal b);

// By value: {47, 2} == {4700, 0}; {1, -1} < {2, -1}; exact for any two.
std::strong_ordering operator<=>(Decimal a, Decimal b);
bool operator==(Decimal a, Decimal b);
