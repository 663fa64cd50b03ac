// The colour code against IEC 60062:2016's table, and the lookups by meaning.
#include "standards/colour_code.h"

#include <gtest/gtest.h>

TEST(ColourCode, FollowsTheTableOfTheSixthEdition) {
  // IEC 60062:2016, table of colours for resistors: digit, multiplier power,
  // tolerance (percent and letter), temperature coefficient (ppm/K); -1 and
  // "" where the colour has none.
  struct Row {
    Colour colour;
    const char* name;
    const char* code;
    // A missing power is written as -99, since -1 is a real power here, that of gold; for the
    // digit -1 is free to mean none.
    int digit, power;
    const char* tolerance;
    // 0 where the colour has no tolerance letter; it is compared directly, without a value_or.
    char letter;
    int tempco;
  };
  const Row rows[] = {
      {Colour::Pink, "pink", "PK", -1, -3, "", 0, -1},
      {Colour::Silver, "silver", "SR", -1, -2, "10", 'K', -1},
      {Colour::Gold, "gold", "GD", -1, -1, "5", 'J', -1},
      {Colour::Black, "black", "BK", 0, 0, "", 0, 250},
      {Colour::Brown, "brown", "BN", 1, 1, "1", 'F', 100},
      {Colour::Red, "red", "RD", 2, 2, "2", 'G', 50},
      {Colour::Orange, "orange", "OG", 3, 3, "0.05", 'W', 15},
      {Colour::Yellow, "yellow", "YE", 4, 4, "0.02", 'P', 25},
      {Colour::Green, "green", "GN", 5, 5, "0.5", 'D', 20},
      {Colour::Blue, "blue", "BU", 6, 6, "0.25", 'C', 10},
      {Colour::Violet, "violet", "VT", 7, 7, "0.1", 'B', 5},
      {Colour::Grey, "grey", "GY", 8, 8, "0.01", 'L', 1},  // older tables: 0.05 %
      {Colour::White, "white", "WH", 9, 9, "", 0, -1},
      {Colour::None, "none", "", -1, -99, "20", 'M', -1},
  };
  // The loop looks up just the colours listed above, so a colour added to the table alone would go
  // unnoticed without this count.
  ASSERT_EQ(ColourCodeTable().size(), std::size(rows));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ColourMeaning& meaning = MeaningOf(row.colour);
    EXPECT_EQ(meaning.name, row.name);
    EXPECT_EQ(meaning.code, row.code);
    EXPECT_EQ(meaning.digit.value_or(-1), row.digit);
    EXPECT_EQ(meaning.multiplierPower.value_or(-99), row.power);
    // Compared as decimal text, so 0.05 is checked digit for digit with no rounding of a binary
    // fraction.
    EXPECT_EQ(meaning.tolerancePercent ? meaning.tolerancePercent->PlainText() : "", row.tolerance);
    EXPECT_EQ(meaning.toleranceLetter, row.letter);
    EXPECT_EQ(meaning.tempcoPpmPerKelvin.value_or(-1), row.tempco);
  }
}

TEST(ColourCode, LooksUpEachMeaning) {
  EXPECT_EQ(ColourForDigit(4), Colour::Yellow);
  EXPECT_EQ(ColourForDigit(10), std::nullopt);
  EXPECT_EQ(ColourForMultiplier(-3), Colour::Pink);
  // White is the upper end of the multipliers, as pink with -3 is the lower one; the power 10
  // below already finds nothing.
  EXPECT_EQ(ColourForMultiplier(9), Colour::White);
  EXPECT_EQ(ColourForMultiplier(10), std::nullopt);
  EXPECT_EQ(ColourForTolerance({5, 0}), Colour::Gold);
  // The pair is a whole number and a power of ten: 50 * 10^-3 is 0.050. The lookup has to go by
  // value, not by the digits as written.
  EXPECT_EQ(ColourForTolerance({50, -3}), Colour::Orange);  // 0.050 is 0.05
  // None is a colour of the table with a meaning of its own, 20 %, and differs from nullopt, which
  // says that no colour fits.
  EXPECT_EQ(ColourForTolerance({20, 0}), Colour::None);
  EXPECT_EQ(ColourForTolerance({3, 0}), std::nullopt);
  EXPECT_EQ(ColourForTempco(50), Colour::Red);
  // Only an exact match counts: 30 lies between the 25 of yellow and the 50 of red and gets
  // neither.
  EXPECT_EQ(ColourForTempco(30), std::nullopt);
}
