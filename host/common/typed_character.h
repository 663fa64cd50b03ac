// How a typed character becomes a key of the line editor, the same for every
// host that receives characters (the terminal, the window, the web page).
#pragma once

#include <optional>

#include "console/key.h"

// The key for a typed character (a Unicode code point, as the terminal sends
// it in raw mode), or nothing when the program has no use for it.
//   U+000D or U+000A -> Return      U+007F or U+0008 -> Backspace
//   U+0009 -> Tab                   U+001B -> Escape
//   U+0003 -> Break (Ctrl+C)        'A' -> the character 65
//   U+00E9 (é) -> the character 130, its code page 437 code
//   any other control character, or a character outside code page 437 -> nothing
std::optional<Key> KeyForTypedCharacter(char32_t typed);
