#include "host/codepage437.h"

char32_t UnicodeFor(std::uint8_t code) { return code; }
std::optional<std::uint8_t> CodeFor(char32_t codePoint) {
  if (codePoint < 128) return static_cast<std::uint8_t>(codePoint);
  return std::nullopt;
}
std::string Utf8For(std::uint8_t code) { return std::string(1, static_cast<char>(code)); }
