#include "host/common/typed_character.h"

#include "host/common/codepage437.h"

std::optional<Key> KeyForTypedCharacter(char32_t typed) {
  switch (typed) {
    case U'\r':
    case U'\n':
      return Key::Named(KeyKind::Return);
    // Terminals send DEL or BS for the Backspace key, depending on their setup.
    case 0x7F:
    case 0x08:
      return Key::Named(KeyKind::Backspace);
    case U'\t':
      return Key::Named(KeyKind::Tab);
    case 0x1B:
      return Key::Named(KeyKind::Escape);
    case 0x03:
      return Key::Named(KeyKind::Break);
    default:
      break;
  }
  // Ctrl+letters and the like have no meaning here; code page 437 would
  // otherwise read them as its pictures 1-31.
  if (typed < 0x20) return std::nullopt;
  const auto code = CodeFor(typed);
  if (!code) return std::nullopt;
  return Key::Character(*code);
}
