#include "host/web/keys.h"

#include <gtest/gtest.h>

#include <optional>

TEST(KeyForBrowserInput, EditingKeysByTheirCodes) {
  struct Case {
    int input;
    KeyKind kind;
  };
  const Case cases[] = {
      {browser_key::kReturn, KeyKind::Return},   {browser_key::kBackspace, KeyKind::Backspace},
      {browser_key::kDelete, KeyKind::Delete},   {browser_key::kLeft, KeyKind::Left},
      {browser_key::kRight, KeyKind::Right},     {browser_key::kHome, KeyKind::Home},
      {browser_key::kEnd, KeyKind::End},         {browser_key::kInsert, KeyKind::Insert},
      {browser_key::kEscape, KeyKind::Escape},   {browser_key::kTab, KeyKind::Tab},
      {browser_key::kBreak, KeyKind::Break},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(KeyForBrowserInput(c.input), Key::Named(c.kind));
  }
}

TEST(KeyForBrowserInput, TypedCharactersAsAtTheTerminal) {
  struct Case {
    const char* name;
    int input;
    std::optional<Key> key;
  };
  const Case cases[] = {
      {"A", 'A', Key::Character(65)},
      {"blank", ' ', Key::Character(32)},
      {"é, from a dead key or an input method", 0xE9, Key::Character(130)},
      {"ß", 0xDF, Key::Character(225)},
      {"µ", 0xB5, Key::Character(230)},
      {"€ has no code page 437 code", 0x20AC, std::nullopt},
      {"an emoji from a phone keyboard", 0x1F600, std::nullopt},
      // A phone keyboard's Return can arrive as a typed line feed.
      {"line feed", '\n', Key::Named(KeyKind::Return)},
      {"Ctrl+A as a character", 0x01, std::nullopt},
      {"a code nobody sends", -99, std::nullopt},
      {"zero", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeyForBrowserInput(c.input), c.key);
  }
}
