// Fuzz support: one input byte as one key press. Most bytes type the
// character of that code; codes 1-9 and 11 stand for the editing keys and
// Ctrl+C, so that random input edits as well as types.
#pragma once

#include <cstdint>

#include "console/key.h"

// A line feed is Return, so that a seed can be a plain key script.
inline Key KeyForFuzzByte(std::uint8_t byte) {
  constexpr KeyKind kEditing[] = {KeyKind::Backspace, KeyKind::Delete, KeyKind::Left,   KeyKind::Right, KeyKind::Home,
                                  KeyKind::End,       KeyKind::Insert, KeyKind::Escape, KeyKind::Tab};
  if (byte == '\n') return Key::Named(KeyKind::Return);
  if (byte >= 1 && byte <= 9) return Key::Named(kEditing[byte - 1]);
  if (byte == 11) return Key::Named(KeyKind::Break);  // rare: it ends the program
  return Key::Character(byte);
}
