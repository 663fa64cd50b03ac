// The scientific form worked out in integers, held to the C++ library's own
// std::to_chars, character for character.
#include "numbers/scientific_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

std::string Ours(double value, int precision) {
  char text[400];
  const auto [end, error] = ScientificText(text, text + sizeof text, value, precision);
  return error == std::errc() ? std::string(text, end) : "error";
}

std::string Library(double value, int precision) {
  char text[400];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, precision);
  return error == std::errc() ? std::string(text, end) : "error";
}

}  // namespace

TEST(ScientificText, Forms) {
  const struct {
    double value;
    int precision;
    const char* text;
  } rows[] = {
      {1234.5, 3, "1.234e+03"},  // a tie: to even
      {1235.5, 3, "1.236e+03"},
      {9.96, 1, "1.0e+01"},      // the carry makes a new leading digit
      {9.5, 0, "1e+01"},         // no point without digits after it
      {0.1, 20, "1.00000000000000005551e-01"},
      {0.0, 2, "0.00e+00"},
      {-0.0, 1, "-0.0e+00"},
      {-2.5e-300, 2, "-2.50e-300"},
      {5e-324, 0, "5e-324"},  // the smallest subnormal
      {std::numeric_limits<double>::max(), 16, "1.7976931348623157e+308"},
      {std::numeric_limits<double>::infinity(), 3, "inf"},
      {-std::numeric_limits<double>::infinity(), 3, "-inf"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(Ours(row.value, row.precision), row.text);
    EXPECT_EQ(Library(row.value, row.precision), row.text);
  }
  char small[8];
  EXPECT_EQ(ScientificText(small, small + sizeof small, 1.5, 3).ec, std::errc::value_too_large);  // "1.500e+00"
  EXPECT_EQ(ScientificText(small, small + sizeof small, 1.5, 2).ptr, small + 8);  // "1.50e+00" just fits
}

TEST(ScientificText, AsTheLibraryWritesRandomDoublesAtEveryPrecision) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    const double value = std::bit_cast<double>(random());
    if (!std::isfinite(value)) continue;
    const int precision = static_cast<int>(random() % 18);
    SCOPED_TRACE(std::to_string(precision) + " digits of " + Library(value, 17));
    ASSERT_EQ(Ours(value, precision), Library(value, precision));
  }
}

TEST(ScientificText, TiesGoToTheEvenDigit) {
  // n + 0.5 with a 16-digit n is a tie at precision 15; an odd number over a
  // power of two ends in a 5, a tie where that 5 is the first digit dropped.
  std::mt19937_64 random(8);
  for (int i = 0; i < 2000; ++i) {
    const double value = static_cast<double>(1000000000000000 + random() % 3000000000000000) + 0.5;
    SCOPED_TRACE(Library(value, 17));
    ASSERT_EQ(Ours(value, 15), Library(value, 15));
  }
  for (int i = 0; i < 300; ++i) {
    const double value = std::ldexp(static_cast<double>(2 * (random() % 100000) + 1), -static_cast<int>(random() % 30));
    for (int precision = 0; precision <= 25; ++precision) {
      SCOPED_TRACE(std::to_string(precision) + " digits of " + Library(value, 30));
      ASSERT_EQ(Ours(value, precision), Library(value, precision));
    }
  }
}
