#include "host/common/typed_character.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

TEST(KeyForTypedCharacter, ControlCharactersAreEditingKeysOrNothing) {
  struct Case {
    const char* name;
    char32_t typed;
    std::optional<Key> key;
  };
  const Case cases[] = {
      {"carriage return", U'\r', Key::Named(KeyKind::Return)},
      {"line feed (Ctrl+J, or a terminal that translates)", U'\n', Key::Named(KeyKind::Return)},
      {"DEL, what most terminals send for Backspace", 0x7F, Key::Named(KeyKind::Backspace)},
      {"BS, what the others send", 0x08, Key::Named(KeyKind::Backspace)},
      {"tab", U'\t', Key::Named(KeyKind::Tab)},
      {"escape", 0x1B, Key::Named(KeyKind::Escape)},
      // Raw mode delivers Ctrl+C as a byte instead of a signal.
      {"Ctrl+C", 0x03, Key::Named(KeyKind::Break)},
      // Code page 437 has pictures for 1-31; typing Ctrl+A must not enter one.
      {"Ctrl+A", 0x01, std::nullopt},
      {"Ctrl+Z", 0x1A, std::nullopt},
      {"a C1 control", 0x85, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeyForTypedCharacter(c.typed), c.key);
  }
}

TEST(KeyForTypedCharacter, PrintableCharactersTypeTheirCodePage437Code) {
  struct Case {
    char32_t typed;
    std::optional<Key> key;
  };
  const Case cases[] = {
      {U' ', Key::Character(32)},
      {U'A', Key::Character(65)},
      {U'~', Key::Character(126)},
      {U'é', Key::Character(130)},
      {U'½', Key::Character(171)},
      {U'Ω', Key::Character(234)},
      {U'─', Key::Character(196)},
      {U'⌂', Key::Character(127)},
      {U'€', std::nullopt},
      {U'あ', std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("U+" + std::to_string(static_cast<unsigned>(c.typed)));
    EXPECT_EQ(KeyForTypedCharacter(c.typed), c.key);
  }
}
