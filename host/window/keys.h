// How the window's keyboard events become keys of the line editor: typed
// text (after the keyboard layout, dead keys and compose) in code page 437,
// the editing keys by their SDL key codes, and the window's own keys.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keycode.h>

#include <string_view>
#include <vector>

#include "console/key.h"

// What a key press asks of the window.
struct WindowKeyPress {
  enum class Action { Nothing, Key, ToggleFullScreen };
  Action action = Action::Nothing;
  Key key;
  friend constexpr bool operator==(const WindowKeyPress&, const WindowKeyPress&) = default;
};

// A key press (SDL_KEYDOWN). Characters do not come this way but as typed
// text, so a printable key gives Nothing here.
//   SDLK_RETURN, SDLK_KP_ENTER -> Return     SDLK_BACKSPACE -> Backspace
//   SDLK_c with Ctrl -> Break                SDLK_RETURN with Alt, SDLK_F11 -> ToggleFullScreen
//   SDLK_KP_4 with Num Lock off -> Left      SDLK_a -> Nothing
WindowKeyPress ForKeyPress(SDL_Keycode key, Uint16 modifiers);

// The keys of typed text (SDL_TEXTINPUT, UTF-8), each character read as the
// terminal reads it (KeyForTypedCharacter): code page 437 codes, the few
// control characters that are keys; characters code page 437 lacks and
// broken UTF-8 give nothing.
//   "7" -> '7'    "é" -> 130    "€" -> nothing    "aé" -> 'a', 130
std::vector<Key> KeysForText(std::string_view utf8);

// What one keyboard event of the window gives: the keys of typed text or of
// an editing key, or the full-screen switch; nothing for any other event.
struct WindowInput {
  std::vector<Key> keys;
  bool toggleFullScreen = false;
};
WindowInput InputFor(const SDL_Event& event);
