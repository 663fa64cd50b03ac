#include "host/web/keys.h"

#include "host/common/typed_character.h"

std::optional<Key> KeyForBrowserInput(int input) {
  if (input >= 0) return KeyForTypedCharacter(static_cast<char32_t>(input));
  switch (input) {
    case browser_key::kReturn:
      return Key::Named(KeyKind::Return);
    case browser_key::kBackspace:
      return Key::Named(KeyKind::Backspace);
    case browser_key::kDelete:
      return Key::Named(KeyKind::Delete);
    case browser_key::kLeft:
      return Key::Named(KeyKind::Left);
    case browser_key::kRight:
      return Key::Named(KeyKind::Right);
    case browser_key::kHome:
      return Key::Named(KeyKind::Home);
    case browser_key::kEnd:
      return Key::Named(KeyKind::End);
    case browser_key::kInsert:
      return Key::Named(KeyKind::Insert);
    case browser_key::kEscape:
      return Key::Named(KeyKind::Escape);
    case browser_key::kTab:
      return Key::Named(KeyKind::Tab);
    case browser_key::kBreak:
      return Key::Named(KeyKind::Break);
    default:
      return std::nullopt;
  }
}
