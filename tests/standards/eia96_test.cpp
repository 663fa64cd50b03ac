// The EIA-96 codes and multiplier letters.
#include "standards/eia96.h"

#include <gtest/gtest.h>

// A code is the place in the E96 list counted from 1, so 24 means the value at index 23, 174.
TEST(Eia96, CodesCountTheE96Values) {
  // EIA-96 code table: 01 = 100, 02 = 102, 24 = 174, 68 = 499, 96 = 976.
  const std::pair<int, int> rows[] = {{1, 100}, {2, 102}, {24, 174}, {68, 499}, {85, 750}, {96, 976}};
  for (const auto& [code, digits] : rows) {
    SCOPED_TRACE(code);
    EXPECT_EQ(Eia96Digits(code), digits);
  }
  // 0 and 97 lie just outside the codes 1 to 96.
  EXPECT_EQ(Eia96Digits(0), std::nullopt);
  EXPECT_EQ(Eia96Digits(97), std::nullopt);
}

// A letter stands for a power of ten, which may be negative. Y and R, X and S, and B and H are
// pairs with the same power, and lower case reads like upper case.
TEST(Eia96, MultiplierLettersAndTheirOtherSpellings) {
  const std::pair<char, int> rows[] = {{'Z', -3}, {'Y', -2}, {'R', -2}, {'X', -1}, {'S', -1}, {'A', 0},
                                       {'B', 1},  {'H', 1},  {'C', 2},  {'D', 3},  {'E', 4},  {'F', 5},
                                       {'c', 2},  {'x', -1}};
  for (const auto& [letter, power] : rows) {
    SCOPED_TRACE(letter);
    EXPECT_EQ(Eia96MultiplierPower(letter), power);
  }
  for (const char letter : {'G', 'W', '0', ' '}) EXPECT_EQ(Eia96MultiplierPower(letter), std::nullopt) << letter;
}
