// Colour words: names, other spellings and codes in any case.
#include "commands/colour_reading.h"

#include <gtest/gtest.h>

TEST(ColourReading, NamesCodesAndOtherSpellingsInAnyCase) {
  const std::pair<const char*, Colour> rows[] = {
      {"black", Colour::Black}, {"BN", Colour::Brown},    {"Red", Colour::Red},       {"og", Colour::Orange},
      {"YELLOW", Colour::Yellow}, {"GN", Colour::Green},  {"bu", Colour::Blue},       {"violet", Colour::Violet},
      {"purple", Colour::Violet}, {"VT", Colour::Violet}, {"grey", Colour::Grey},     {"gray", Colour::Grey},
      {"GY", Colour::Grey},     {"WH", Colour::White},    {"gold", Colour::Gold},     {"GD", Colour::Gold},
      {"Silver", Colour::Silver}, {"SR", Colour::Silver}, {"pink", Colour::Pink},     {"PK", Colour::Pink},
      {"none", Colour::None},   {"NONE", Colour::None},
  };
  for (const auto& [word, colour] : rows) {
    SCOPED_TRACE(word);
    EXPECT_EQ(ReadColour(word), colour);
  }
}

TEST(ColourReading, RefusesOtherWords) {
  for (const char* word : {"golden", "", "re", "red ", "B", "BLK", "orange1", "no", "4"}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(ReadColour(word), std::nullopt);
  }
  // A refusal lists every word that would be read.
  const std::string words = ColourWordsText();
  for (const char* word : {"black", "white", "gold", "silver", "pink", "none", "BK", "PK", "gray", "purple"})
    EXPECT_NE(words.find(word), std::string::npos) << word;
}
