// The program's character set: code page 437, to and from Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The Unicode code point shown for a code. 127 is U+2302 (⌂); codes below 32
// are given their usual code page 437 pictures but the program never draws them.
char32_t UnicodeFor(std::uint8_t code);
// The code for a code point, if code page 437 has one. ASCII maps to itself.
std::optional<std::uint8_t> CodeFor(char32_t codePoint);
// The UTF-8 bytes of a code point of the Basic Multilingual Plane.
std::string Utf8Encoded(char32_t codePoint);
// UTF-8 text of one code, as the screen report and the terminal show it.
std::string Utf8For(std::uint8_t code);
