// Exact decimals: arithmetic that never rounds, comparisons by value, and
// the conversions to and from double.
#include "standards/decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

TEST(Decimal, ToleranceRangesAreExact) {
  struct Row {
    Decimal value, factor, product;
  };
  const Row rows[] = {
      {{47, 2}, {95, -2}, {4465, 0}},   // 4k7 -5 %
      {{47, 2}, {105, -2}, {4935, 0}},  // 4k7 +5 %
      {{1, -1}, {8, -1}, {8, -2}},      // 0.1 -20 %
      {{475, 1}, {999, -3}, {474525, -2}},
      {{-25, -2}, {4, 0}, {-1, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.product.PlainText());
    EXPECT_EQ(Product(row.value, row.factor), row.product);
  }
  EXPECT_EQ(Sum({1, -1}, {2, -1}), (Decimal{3, -1}));  // 0.1 + 0.2 is 0.3, not 0.30000000000000004
  EXPECT_EQ(Difference({100, 0}, {5, -2}), (Decimal{9995, -2}));
  EXPECT_EQ(Sum({1, 18}, {1, -18}), std::nullopt);  // 37 digits do not fit
  EXPECT_EQ(Product({INT64_MAX, 0}, {2, 0}), std::nullopt);
}

TEST(Decimal, ComparesByValueWhateverTheForm) {
  EXPECT_EQ((Decimal{47, 2}), (Decimal{4700, 0}));
  EXPECT_EQ((Decimal{0, 5}), (Decimal{0, -3}));
  EXPECT_LT((Decimal{1, -1}), (Decimal{2, -1}));
  EXPECT_LT((Decimal{-5, 0}), (Decimal{1, -300}));
  EXPECT_LT((Decimal{-5, 0}), (Decimal{-4, 0}));
  EXPECT_GT((Decimal{1, 0}), (Decimal{999999999999999999, -18}));
  // Nineteen digits on one exponent: beyond a signed 64-bit number.
  EXPECT_LT((Decimal{9, 0}), (Decimal{999999999999999999, -17}));
  EXPECT_GT((Decimal{INT64_MAX, 0}), (Decimal{9, 18}));
}

TEST(Decimal, PlainTextKeepsEveryDigit) {
  const std::pair<Decimal, const char*> rows[] = {
      {{4465, 0}, "4465"}, {{1, -1}, "0.1"},   {{47, 8}, "4700000000"}, {{-25, -2}, "-0.25"},
      {{4700, -3}, "4.7"}, {{0, 7}, "0"},      {{123456, -3}, "123.456"}, {{1, -7}, "0.0000001"},
  };
  for (const auto& [value, text] : rows) {
    SCOPED_TRACE(text);
    EXPECT_EQ(value.PlainText(), text);
  }
}

TEST(Decimal, DigitsAndLeadingPower) {
  EXPECT_EQ((Decimal{4700, 0}).SignificantDigits(), 2);
  EXPECT_EQ((Decimal{4465, 0}).SignificantDigits(), 4);
  EXPECT_EQ((Decimal{4465, 0}).LeadingPower(), 3);
  EXPECT_EQ((Decimal{1, -1}).LeadingPower(), -1);
  EXPECT_EQ((Decimal{4700, -5}).LeadingPower(), -2);
}

TEST(Decimal, ToDoubleIsTheNearestDouble) {
  EXPECT_EQ((Decimal{1, -1}).ToDouble(), 0.1);
  EXPECT_EQ((Decimal{47, 2}).ToDouble(), 4700.0);
  EXPECT_EQ((Decimal{9007199254740993, 0}).ToDouble(), 9007199254740992.0);  // a tie: to even
  EXPECT_EQ((Decimal{17976931348623157, 292}).ToDouble(), std::numeric_limits<double>::max());
}

TEST(Decimal, RatioRoundsOnce) {
  EXPECT_EQ(Ratio({10, 0}, {11, -1}), 100.0 / 11);  // 10 / 1.1 in doubles is 9.09090909090909
  EXPECT_EQ(Ratio({-11, 1}, {33, -1}), -100.0 / 3);
  EXPECT_EQ(Ratio({1, 20}, {3, -20}), 1e20 / 3e-20);  // too far apart to line up: from the doubles
}

TEST(Decimal, RoundedAndShortestReadBack) {
  EXPECT_EQ(Decimal::Rounded(0.0010638, 4), (Decimal{1064, -6}));
  EXPECT_EQ(Decimal::Rounded(999.96, 4), (Decimal{1, 3}));  // the carry reaches a new digit
  EXPECT_EQ(Decimal::Rounded(-2.5, 1), (Decimal{-2, 0}));   // a tie: to even
  EXPECT_EQ(Decimal::Rounded(0.15, 1), (Decimal{1, -1}));   // the double is below 0.15
  EXPECT_EQ(Decimal::Rounded(1.0005, 4), (Decimal{1, 0}));  // and this one below 1.0005
  EXPECT_EQ(Decimal::Rounded(0.0, 4), (Decimal{}));
  EXPECT_EQ(Decimal::Shortest(0.1), (Decimal{1, -1}));
  EXPECT_EQ(Decimal::Shortest(5 / 0.02), (Decimal{25, 1}));
  EXPECT_EQ(Decimal::Shortest(0.1 + 0.2), (Decimal{30000000000000004, -17}));
  for (const double value : {1.0 / 3, 2.2e-308, 1.7976931348623157e308, 4.9e-324, 123456.789}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(Decimal::Shortest(value).ToDouble(), value);
  }
}

TEST(Decimal, ShortestByRoundingFindsTheLibrarysShortestDigits) {
  // Beside a power of two the nearest decimal of a length may not read back
  // while its neighbour on the other side does: 2^-1017 is 7.120236347223045e-307,
  // whose nearest 16 digits, ...0444e-307, read back as another double.
  std::vector<double> values;
  for (int power = -1074; power <= 1023; ++power) values.push_back(std::ldexp(1.0, power));
  std::mt19937_64 random(4);
  while (values.size() < 12000) {
    const double value = std::bit_cast<double>(random());
    if (std::isfinite(value)) values.push_back(value);
  }
  values.insert(values.end(), {0.1, -0.3, 1e23, 5e-324, 999.9999999999999, 9.5});
  for (const double value : values) {
    SCOPED_TRACE(Decimal::Shortest(value).PlainText());
    ASSERT_EQ(Decimal::ShortestByRounding(value), Decimal::Shortest(value));
  }
}
