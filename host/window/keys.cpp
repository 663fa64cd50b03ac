#include "host/window/keys.h"

#include <optional>

#include "host/common/typed_character.h"

namespace {

constexpr WindowKeyPress Named(KeyKind kind) { return {WindowKeyPress::Action::Key, Key::Named(kind)}; }

// The keypad's editing keys, which it sends while Num Lock is off.
std::optional<KeyKind> KeypadEditingKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_KP_4: return KeyKind::Left;
    case SDLK_KP_6: return KeyKind::Right;
    case SDLK_KP_7: return KeyKind::Home;
    case SDLK_KP_1: return KeyKind::End;
    case SDLK_KP_0: return KeyKind::Insert;
    case SDLK_KP_PERIOD: return KeyKind::Delete;
    default: return std::nullopt;
  }
}

// One code point from the front of `text`, which it leaves after it; nothing
// (and one byte consumed) for a malformed sequence.
std::optional<char32_t> TakeCodePoint(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || static_cast<int>(text.size()) < length) {
    text.remove_prefix(1);
    return std::nullopt;
  }
  char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) {
      text.remove_prefix(i);
      return std::nullopt;
    }
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  text.remove_prefix(length);
  return codePoint;
}

}  // namespace

WindowKeyPress ForKeyPress(SDL_Keycode key, Uint16 modifiers) {
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool alt = (modifiers & KMOD_ALT) != 0;
  if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)))
    return {WindowKeyPress::Action::ToggleFullScreen, {}};
  // Ctrl+Break is the PC's other way to stop a program.
  if (ctrl && (key == SDLK_c || key == SDLK_PAUSE)) return Named(KeyKind::Break);
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Named(KeyKind::Return);
    case SDLK_BACKSPACE: return Named(KeyKind::Backspace);
    case SDLK_DELETE: return Named(KeyKind::Delete);
    case SDLK_LEFT: return Named(KeyKind::Left);
    case SDLK_RIGHT: return Named(KeyKind::Right);
    case SDLK_HOME: return Named(KeyKind::Home);
    case SDLK_END: return Named(KeyKind::End);
    case SDLK_INSERT: return Named(KeyKind::Insert);
    case SDLK_ESCAPE: return Named(KeyKind::Escape);
    case SDLK_TAB: return Named(KeyKind::Tab);
    default: break;
  }
  // With Num Lock on the keypad types digits, which arrive as text.
  if ((modifiers & KMOD_NUM) == 0)
    if (const auto editing = KeypadEditingKey(key)) return Named(*editing);
  return {};
}

std::vector<Key> KeysForText(std::string_view utf8) {
  std::vector<Key> keys;
  while (!utf8.empty()) {
    // A typed character means what it means at the terminal (SDL sends no
    // control characters as text, but an input method might).
    if (const std::optional<char32_t> codePoint = TakeCodePoint(utf8))
      if (const std::optional<Key> key = KeyForTypedCharacter(*codePoint)) keys.push_back(*key);
  }
  return keys;
}

WindowInput InputFor(const SDL_Event& event) {
  WindowInput input;
  if (event.type == SDL_TEXTINPUT) {
    input.keys = KeysForText(event.text.text);
  } else if (event.type == SDL_KEYDOWN) {
    const WindowKeyPress press = ForKeyPress(event.key.keysym.sym, event.key.keysym.mod);
    if (press.action == WindowKeyPress::Action::Key) input.keys.push_back(press.key);
    input.toggleFullScreen = press.action == WindowKeyPress::Action::ToggleFullScreen;
  }
  return input;
}
