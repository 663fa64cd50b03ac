// The E series against IEC 60063's lists and the rules that tie them.
#include "standards/e_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

// A decade as the standard prints it, in its own notation.
std::vector<Decimal> Published(const std::string& list) {
  std::vector<Decimal> values;
  std::istringstream words(list);
  for (std::string word; words >> word;) {
    // Each word needs its point. The digits on both sides of it are joined into one integer and
    // the count after it becomes the negative power, so "1.05" turns into 105 with power -2.
    // Without a point, npos + 1 would wrap to 0 and the digits would be taken twice.
    const std::size_t point = word.find('.');
    values.push_back({std::stoll(word.substr(0, point) + word.substr(point + 1)),
                      -static_cast<int>(word.size() - point - 1)});
  }
  return values;
}

// Takes the series in its stored order, so a comparison with Published checks order and count as
// well as the values. Decimals compare by value, so the two sides may use different powers of ten.
std::vector<Decimal> Decade(const ESeries& series) {
  std::vector<Decimal> values;
  for (std::size_t i = 0; i < series.values.size(); ++i) values.push_back(series.Value(i));
  return values;
}

}  // namespace

TEST(ESeries, E24AndE96AreTheStandardsLists) {
  // IEC 60063:2015, table of the E24 series.
  EXPECT_EQ(Decade(*FindESeries("E24")),
            Published("1.0 1.1 1.2 1.3 1.5 1.6 1.8 2.0 2.2 2.4 2.7 3.0 3.3 3.6 3.9 4.3 4.7 5.1 5.6 6.2 6.8 7.5 8.2 9.1"));
  // IEC 60063:2015, table of the E96 series.
  EXPECT_EQ(Decade(*FindESeries("E96")),
            Published("1.00 1.02 1.05 1.07 1.10 1.13 1.15 1.18 1.21 1.24 1.27 1.30 1.33 1.37 1.40 1.43 "
                      "1.47 1.50 1.54 1.58 1.62 1.65 1.69 1.74 1.78 1.82 1.87 1.91 1.96 2.00 2.05 2.10 "
                      "2.15 2.21 2.26 2.32 2.37 2.43 2.49 2.55 2.61 2.67 2.74 2.80 2.87 2.94 3.01 3.09 "
                      "3.16 3.24 3.32 3.40 3.48 3.57 3.65 3.74 3.83 3.92 4.02 4.12 4.22 4.32 4.42 4.53 "
                      "4.64 4.75 4.87 4.99 5.11 5.23 5.36 5.49 5.62 5.76 5.90 6.04 6.19 6.34 6.49 6.65 "
                      "6.81 6.98 7.15 7.32 7.50 7.68 7.87 8.06 8.25 8.45 8.66 8.87 9.09 9.31 9.53 9.76"));
  // 2.2 and 4.7 also stand in the E24 list above, at every eighth place: 1.0, 2.2, 4.7.
  EXPECT_EQ(Decade(*FindESeries("E3")), Published("1.0 2.2 4.7"));
}

// E24 and E48 are not paired, because the chain breaks there: E24's 1.2 is missing from the E96
// list, which goes from 1.18 to 1.21.
TEST(ESeries, EachSeriesIsEveryOtherValueOfTheNext) {
  // The first pair names its type, and the braced ones after it take that type.
  for (const auto& [smaller, larger] : {std::pair{"E3", "E6"}, {"E6", "E12"}, {"E12", "E24"}, {"E48", "E96"},
                                         {"E96", "E192"}}) {
    SCOPED_TRACE(smaller);
    const ESeries& a = *FindESeries(smaller);
    const ESeries& b = *FindESeries(larger);
    // Stops the test on a wrong size, since 2 * i below would otherwise run past the end of the
    // larger series.
    ASSERT_EQ(b.values.size(), 2 * a.values.size());
    for (std::size_t i = 0; i < a.values.size(); ++i) EXPECT_EQ(a.values[i], b.values[2 * i]);
  }
}

TEST(ESeries, ValuesAreTheRoundedFormulaSaveTheStandardsExceptions) {
  // Where the standard keeps older values: E24's eight (they carry into E12,
  // E6 and E3) and E192's 9.20.
  const std::vector<int> e24Exceptions = {27, 30, 33, 36, 39, 43, 47, 82};
  // Value i of n is 10^(i/n), rounded to two or three digits. In E24, i = 10 gives 2.610 and so
  // 26, where the standard has 27; in E192, i = 185 gives 9.195 and so 919, where it has 920.
  for (const ESeries& series : ESeriesTable()) {
    SCOPED_TRACE(series.name);
    const int n = static_cast<int>(series.values.size());
    // The number in the name is the n of the formula, so it has to match the count of values.
    EXPECT_EQ(std::string(series.name), "E" + std::to_string(n));
    for (int i = 0; i < n; ++i) {
      const double scale = series.digits == 2 ? 10 : 100;
      // The cast matters: i / n in integers would be 0 for every i.
      const int formula = static_cast<int>(std::lround(std::pow(10.0, static_cast<double>(i) / n) * scale));
      const int value = series.values[i];
      const bool exception = (series.digits == 2 && std::count(e24Exceptions.begin(), e24Exceptions.end(), value)) ||
                             (series.name == "E192" && value == 920);
      SCOPED_TRACE(value);
      if (exception) {
        // An exception must really differ from the formula, so a needless entry in the list fails
        // too.
        EXPECT_NE(value, formula);
      } else {
        EXPECT_EQ(value, formula);
      }
    }
  }
}

TEST(ESeries, FoundByNameInEitherCase) {
  // Compares pointers: both spellings must lead to the same table entry.
  EXPECT_EQ(FindESeries("e12"), FindESeries("E12"));
  EXPECT_EQ(FindESeries("E192")->values.size(), 192u);
  EXPECT_EQ(FindESeries("E13"), nullptr);
  EXPECT_EQ(FindESeries("E1"), nullptr);
}

TEST(ESeries, HoldsValuesInEveryDecade) {
  const ESeries& e12 = *FindESeries("E12");
  EXPECT_TRUE(SeriesHolds(e12, {47, 2}));
  EXPECT_TRUE(SeriesHolds(e12, {47, -2}));
  EXPECT_TRUE(SeriesHolds(e12, {82, 8}));
  EXPECT_FALSE(SeriesHolds(e12, {51, 2}));
  // 475 has three digits, and E12 has only two-digit values.
  EXPECT_FALSE(SeriesHolds(e12, {475, 1}));
  // Zero and negative values lie in no decade, so no series holds them.
  EXPECT_FALSE(SeriesHolds(e12, {0, 0}));
  EXPECT_FALSE(SeriesHolds(e12, {-47, 2}));
  // A value can stand in several series and the one with the fewest values wins: 1 is in all of
  // them and gives E3, while 9.2 is only in E192.
  const std::pair<Decimal, const char*> smallest[] = {
      {{47, 2}, "E3"}, {{68, 0}, "E6"}, {{18, 3}, "E12"}, {{51, 2}, "E24"},
      {{511, 0}, "E48"}, {{499, 0}, "E96"}, {{101, 0}, "E192"}, {{1, 0}, "E3"}, {{92, -1}, "E192"},
  };
  for (const auto& [value, name] : smallest) {
    SCOPED_TRACE(name);
    ASSERT_NE(SmallestSeriesHolding(value), nullptr);
    EXPECT_EQ(SmallestSeriesHolding(value)->name, name);
  }
  // Four significant digits are more than any series has.
  EXPECT_EQ(SmallestSeriesHolding({4465, 0}), nullptr);
}

// The neighbours are the nearest series values at or below and at or above the given one, so a
// value of the series is both of its own neighbours. The search has to cross decades: 9000 lies
// between 8200 and 10000, and 0.999 between 0.82 and 1.
TEST(ESeries, NeighboursAtOnAndBeyondTheDecadesEnds) {
  const ESeries& e12 = *FindESeries("E12");
  struct Row {
    Decimal value, below, above;
  };
  const Row rows[] = {
      {{5, 3}, {47, 2}, {56, 2}},     // between
      {{47, 2}, {47, 2}, {47, 2}},    // on a value
      {{1, 3}, {1, 3}, {1, 3}},       // on the decade's first value
      {{9, 3}, {82, 2}, {1, 4}},      // beyond the last: the next decade's first
      {{82, 2}, {82, 2}, {82, 2}},    // on the last
      {{1001, 0}, {1, 3}, {12, 2}},   // just above the first
      {{999, -3}, {82, -2}, {1, 0}},  // just below the decade
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value.PlainText());
    const SeriesNeighbours neighbours = NeighboursIn(e12, row.value);
    EXPECT_EQ(neighbours.below, row.below);
    EXPECT_EQ(neighbours.above, row.above);
  }
}
