// The preferred values of IEC 60063: the series E3 to E192, each one decade
// of values from 1 to below 10, repeated in every decade.
//
// The values are the standard's own lists (e_series.cpp), not the formula
// 10^(i/n) rounded: E3 to E24 have two significant digits and in E24 the
// values 2.7, 3.0, 3.3, 3.6, 3.9, 4.3, 4.7 and 8.2 are not the rounded
// formula (2.6, 2.9, 3.2, 3.5, 3.8, 4.2, 4.6, 8.3); E48 to E192 have three,
// and the E192 value 9.20 stands where the formula gives 9.19. Each series
// below E24 takes every other value of the next (E3 of E6, E6 of E12, E12 of
// E24), and so do E48 of E96 and E96 of E192.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "standards/decimal.h"

struct ESeries {
  std::string_view name;  // "E12"
  int digits;             // significant digits of its values: 2 up to E24, 3 from E48
  std::span<const std::int16_t> values;  // one decade as whole numbers of `digits` digits: 10, 12, ... 82

  // The i-th value of the decade from 1 to below 10: E12's 8 is 4.7.
  Decimal Value(std::size_t i) const { return {values[i], 1 - digits}; }
};

// E3, E6, E12, E24, E48, E96, E192, in that order.
std::span<const ESeries> ESeriesTable();

// The series of that name, in either case ("e12"), or nullptr.
const ESeries* FindESeries(std::string_view name);

// Whether the series has the value in some decade. Examples: E12 holds
// 4700 and 0.47; E12 does not hold 5100 (E24 does) nor 4750 (E96 does).
bool SeriesHolds(const ESeries& series, Decimal value);

// The first series of ESeriesTable that holds the value (E3 for 4700), or
// nullptr when none does or the value is not positive.
const ESeries* SmallestSeriesHolding(Decimal value);

// The series values at or next to a positive value: the highest one at or
// below it and the lowest one at or above it, both the value itself when the
// series holds it. The next decade's first value is above the last one of
// a decade: E12 around 9000 -> 8200 and 10000; around 4700 -> 4700 and 4700.
struct SeriesNeighbours {
  Decimal below, above;
};
SeriesNeighbours NeighboursIn(const ESeries& series, Decimal value);
