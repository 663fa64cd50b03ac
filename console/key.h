// One key press as the line editor sees it: a character code or an editing key.
#pragma once

#include <cstdint>

enum class KeyKind {
  Character,  // `code` holds the character (any 8-bit code; the editor takes 32-254)
  Return,
  Backspace,
  Delete,
  Left,
  Right,
  Home,
  End,
  Insert,
  Escape,
  Tab,
  Break,  // Ctrl+C
};

struct Key {
  KeyKind kind = KeyKind::Character;
  std::uint8_t code = 0;

  static constexpr Key Character(std::uint8_t code) { return {KeyKind::Character, code}; }
  static constexpr Key Named(KeyKind kind) { return {kind, 0}; }
  friend constexpr bool operator==(const Key&, const Key&) = default;
};
