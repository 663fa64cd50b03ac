// The program's character set: code page 437, to and from Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The Unicode code point shown for a code. 127 is U+2302 (⌂); codes below 32
// are given their usual code page 437 pictures but the program never draws them.
char32_t UnicodeFor(std::uint8_t code);
// The code for a code point, if code page 437 has one. ASCII maps to itself.
std::optional<std::uint8_t> CodeFor(char32_t codePoint);
// The UTF-8 bytes of a code point of the Basic Multilingual Plane.
std::string Utf8Encoded(char32_t codePoint);
// UTF-8 text of one code, as the screen report and the terminal show it.
std::string Utf8For(std::uint8_t code);

// The length of the UTF-8 sequence that `lead` starts, or 0 when no sequence
// starts with it (a continuation byte, C0, C1, F5-FF).
std::size_t Utf8SizeFor(unsigned char lead);
// The value of a whole sequence that Utf8SizeFor sized (its continuation
// bytes checked by the caller), or nothing when it is an overlong form, a
// surrogate or past U+10FFFF (strict UTF-8).
std::optional<char32_t> Utf8Value(std::string_view bytes);
