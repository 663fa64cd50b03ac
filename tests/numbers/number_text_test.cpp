// The number text of single and double values.
#include "numbers/number_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

struct SingleRow {
  float value;
  const char* text;
};

struct DoubleRow {
  double value;
  const char* text;
};

void ExpectSingleTexts(std::initializer_list<SingleRow> rows) {
  for (const SingleRow& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(NumberText(row.value), row.text);
  }
}

void ExpectDoubleTexts(std::initializer_list<DoubleRow> rows) {
  for (const DoubleRow& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(NumberText(row.value), row.text);
  }
}

}  // namespace

TEST(NumberText, SingleForms) {
  ExpectSingleTexts({
      {5.0f, " 5"},
      {-2.5f, "-2.5"},
      {0.56f, " .56"},
      {0.0f, " 0"},
      {-0.0f, " 0"},  // negative zero shows no sign
      {-2.0f, "-2"},
      {560.0f, " 560"},
      {1000000.0f, " 1000000"},
      {10000000.0f, " 1E+07"},
      {1.2345678e7f, " 1.234568E+07"},
      {16777215.0f, " 1.677722E+07"},
      {5.32e9f, " 5.32E+09"},
      {0.001f, " .001"},
      {0.0001f, " .0001"},
      {1e-7f, " .0000001"},
      {1.5e-7f, " 1.5E-07"},
      {1e-8f, " 1E-08"},
      {0.01234567f, " 1.234567E-02"},
      {1.0f / 3.0f, " .3333333"},
      {2.0f / 3.0f, " .6666667"},
      {100.0f / 3.0f, " 33.33333"},
      {123.456f, " 123.456"},
      {-1.5f, "-1.5"},
      {std::numeric_limits<float>::max(), " 3.402823E+38"},
  });
}

TEST(NumberText, DoubleForms) {
  ExpectDoubleTexts({
      {5.6e9, " 5600000000"},
      {1e16, " 1D+16"},
      {560.0, " 560"},
      {1.0 / 3.0, " .3333333333333333"},
      {1.0 / 30.0, " 3.333333333333333D-02"},
      {1e100, " 1D+100"},
      {-0.0, " 0"},
      {-2.5, "-2.5"},
  });
}

// The single's 16-digit string, not its exact value, is rounded; the eighth
// digit alone decides, and 5 goes up even when the seventh digit is even.
TEST(NumberText, HalfUpAtTheSeventhDigit) {
  ExpectSingleTexts({
      {10000005.0f, " 1.000001E+07"},  // 1000000500000000: half up, not to even
      {10000004.0f, " 1E+07"},         // the value just below rounds down
      {16777214.0f, " 1.677721E+07"},
      {1234566.5f, " 1234567"},
      {1234566.25f, " 1234566"},
      {-1234566.5f, "-1234567"},  // half up in magnitude, the sign aside
      // 0.99999994f is 9999999403953552: the 4 decides, the digits after it do not.
      {0.99999994f, " .9999999"},
  });
}

TEST(NumberText, CarryRunsTowardsTheFirstDigit) {
  ExpectSingleTexts({
      {1234599.5f, " 1234600"},  // carry through two nines, zeros dropped again
      // Carry out of the first digit: D becomes "1" and the exponent grows,
      // which can change the layout.
      {0.01f, " .01"},         // 9999999776482582 x 10^-18
      {1e-6f, " .000001"},     // 9999999974752427 x 10^-22
      {1e-23f, " 1E-23"},      // 9999999998199587 x 10^-39
      {9.9999998e10f, " 1E+11"},  // 9999999795200000 x 10^-5
  });
}

// Exponent form once e + n > P or e < -P, on both sides of each boundary.
TEST(NumberText, ExponentFormBeyondThePrecisionLimit) {
  ExpectSingleTexts({
      {9999999.0f, " 9999999"},           // e + n = 7
      {12345670.0f, " 1.234567E+07"},     // e + n = 8
      {0.1234567f, " .1234567"},          // e = -7
      {1.2e-6f, " .0000012"},             // e = -7
      {1.25e-7f, " 1.25E-07"},            // e = -9
      {-1.5e-7f, "-1.5E-07"},
  });
  ExpectDoubleTexts({
      {9999999999999998.0, " 9999999999999998"},  // e + n = 16
      {12345678901234560.0, " 1.234567890123456D+16"},
      {0.1234567890123456, " .1234567890123456"},  // e = -16
      {1e-16, " .0000000000000001"},               // e = -16
      {1.5e-16, " 1.5D-16"},                       // e = -17
      {1e-17, " 1D-17"},
  });
}

TEST(NumberText, ThreeDigitExponentsFromOneHundred) {
  ExpectDoubleTexts({
      {1e99, " 1D+99"},
      {1e100, " 1D+100"},
      {1e-100, " 1D-100"},
      {-1e100, "-1D+100"},
      {std::numeric_limits<double>::max(), " 1.797693134862316D+308"},
      {std::numeric_limits<double>::min(), " 2.225073858507201D-308"},
  });
}

TEST(NumberText, SubnormalValues) {
  ExpectSingleTexts({
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
      {-std::numeric_limits<float>::denorm_min(), "-1.401298E-45"},
      {3e-39f, " 3.000001E-39"},  // 3.000000645916000: fewer bits, so not 3E-39
  });
  ExpectDoubleTexts({
      {std::numeric_limits<double>::denorm_min(), " 4.940656458412465D-324"},
      {1e-310, " 9.999999999999969D-311"},  // all 16 digits of the nearest subnormal
  });
}
