// How a key from the web page becomes a key of the line editor. The page's
// script sends one number a key: a typed character as its Unicode code point
// (whatever the layout, dead key, input method or on-screen keyboard made of
// it), an editing key as one of the negative codes below. The script's table
// (web/voltaq-web.js) uses the same numbers.
#pragma once

#include <optional>

#include "console/key.h"

namespace browser_key {
inline constexpr int kReturn = -1;
inline constexpr int kBackspace = -2;
inline constexpr int kDelete = -3;
inline constexpr int kLeft = -4;
inline constexpr int kRight = -5;
inline constexpr int kHome = -6;
inline constexpr int kEnd = -7;
inline constexpr int kInsert = -8;
inline constexpr int kEscape = -9;
inline constexpr int kTab = -10;
inline constexpr int kBreak = -11;  // Ctrl+C
}  // namespace browser_key

// The key for a code from the page, or nothing when the program has no use
// for it. Code points go the terminal's way (KeyForTypedCharacter), so a
// character means the same whichever host it was typed at.
//   browser_key::kLeft -> Left       65 ('A') -> the character 65
//   0xE9 (é) -> the character 130    0x20AC (€, not in code page 437) -> nothing
//   -99 (no such key) -> nothing
std::optional<Key> KeyForBrowserInput(int input);
