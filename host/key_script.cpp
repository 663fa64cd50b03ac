#include "host/key_script.h"

#include <array>
#include <cstdio>
#include <algorithm>
#include <optional>

#include "host/codepage437.h"

// Choices the script's description leaves open:
// - Key names are case-sensitive: "<return>" is an unknown name (the message
//   points at "<Return>"), so a script reads the same everywhere.
// - "<N>" is decimal digits only, read as decimal whatever zeros lead it
//   ("<065>" is "A"). "<10>" is the character with code 10, not Return.
// - A name is printable ASCII and ends at the first ">"; a "<" with no ">"
//   before the end of its line or the next "<" is unclosed, and one that meets
//   any other character first opens no name. The error stands at the "<".
// - A byte-order mark is a character without a code page 437 code, like any other.
// - Columns count characters, so a carriage return or a tab is one column and
//   a byte that is not UTF-8 is one column too.

namespace {

constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

struct Decoded {
  char32_t value;   // kNotUtf8 when the bytes are not UTF-8
  std::size_t size;  // bytes used; 1 for a bad byte
};

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
Decoded DecodeAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  std::size_t size;
  char32_t value;
  char32_t smallest;
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2, value = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3, value = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    return {kNotUtf8, 1};
  }
  if (at + size > text.size()) return {kNotUtf8, 1};
  for (std::size_t i = 1; i < size; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {kNotUtf8, 1};
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {kNotUtf8, 1};
  return {value, size};
}

struct Character {
  char32_t value;
  std::size_t byte;  // where its bytes start in the script
  int line;
  int column;
};

// The script as characters, each with its place. Bad bytes stay in as
// kNotUtf8, so the first error of any kind is the one reported.
std::vector<Character> CharactersOf(std::string_view script) {
  std::vector<Character> characters;
  int line = 1;
  int column = 1;
  for (std::size_t at = 0; at < script.size();) {
    const Decoded decoded = DecodeAt(script, at);
    characters.push_back({decoded.value, at, line, column});
    at += decoded.size;
    if (decoded.value == U'\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return characters;
}

struct Named {
  const char* name;
  Key key;
};

constexpr std::array<Named, 12> kNames = {{
    {"Return", Key::Named(KeyKind::Return)},
    {"BS", Key::Named(KeyKind::Backspace)},
    {"Del", Key::Named(KeyKind::Delete)},
    {"Left", Key::Named(KeyKind::Left)},
    {"Right", Key::Named(KeyKind::Right)},
    {"Home", Key::Named(KeyKind::Home)},
    {"End", Key::Named(KeyKind::End)},
    {"Ins", Key::Named(KeyKind::Insert)},
    {"Esc", Key::Named(KeyKind::Escape)},
    {"Tab", Key::Named(KeyKind::Tab)},
    {"C-c", Key::Named(KeyKind::Break)},
    {"lt", Key::Character('<')},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The key a name stands for, or the reason it stands for none.
std::variant<Key, std::string> KeyForName(std::string_view name) {
  const std::string written = "\"<" + std::string(name) + ">\"";
  for (const Named& named : kNames) {
    if (name == named.name) return named.key;
  }
  if (!name.empty() && name.find_first_not_of("0123456789") == std::string_view::npos) {
    const std::string_view digits = name.substr(std::min(name.find_first_not_of('0'), name.size()));
    // Four digits are already out of range, so longer numbers need not be read.
    const int code = digits.empty() ? 0 : digits.size() > 3 ? 1000 : std::stoi(std::string(digits));
    if (code < 1 || code > 255) return "key code " + written + " is not between 1 and 255";
    return Key::Character(static_cast<std::uint8_t>(code));
  }
  for (const Named& named : kNames) {
    if (SameIgnoringCase(name, named.name))
      return "unknown key name " + written + " (names are case-sensitive: \"<" + named.name + ">\")";
  }
  return "unknown key name " + written;
}

std::string Hex(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The key of one character that is not a "<", or the reason it is none.
std::variant<Key, std::string> KeyForCharacter(char32_t c, std::string_view bytes) {
  if (c == kNotUtf8) return "invalid UTF-8 (byte " + Hex("0x%02X", static_cast<unsigned char>(bytes[0])) + ")";
  if (c == U'\n') return Key::Named(KeyKind::Return);
  if (c == U'\t') return Key::Named(KeyKind::Tab);
  if (c < 0x20 || c == 0x7F) {
    return "control character " + Hex("U+%04X", c) + " is not a key: write its name, such as <Esc>, or <" +
           std::to_string(c) + "> for its code";
  }
  if (c < 0x7F) return Key::Character(static_cast<std::uint8_t>(c));
  if (const auto code = CodeFor(c)) return Key::Character(*code);
  return "character " + Hex("U+%04X", c) + " \"" + std::string(bytes) + "\" has no code page 437 code";
}

}  // namespace

std::variant<std::vector<Key>, KeyScriptError> ParseKeyScript(std::string_view script) {
  const std::vector<Character> characters = CharactersOf(script);
  const auto bytesOf = [&](std::size_t i) {
    const std::size_t end = i + 1 < characters.size() ? characters[i + 1].byte : script.size();
    return script.substr(characters[i].byte, end - characters[i].byte);
  };
  std::vector<Key> keys;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const Character& here = characters[i];
    if (here.value == U'\r') continue;  // a CR LF line end is one Return
    std::variant<Key, std::string> key;
    if (here.value == U'<') {
      // Names are printable ASCII, so the scan for ">" stops at anything else.
      std::size_t close = i + 1;
      while (close < characters.size() && characters[close].value >= 0x20 && characters[close].value < 0x7F &&
             characters[close].value != U'>' && characters[close].value != U'<')
        ++close;
      const char32_t stop = close < characters.size() ? characters[close].value : U'\n';
      if (stop == U'<' || stop == U'\n' || stop == U'\r') {
        key = std::string("unclosed \"<\" (write <lt> for the character \"<\")");
      } else if (stop != U'>') {
        key = std::string("\"<\" does not open a key name (write <lt> for the character \"<\")");
      } else {
        const std::size_t from = characters[i + 1].byte;
        const std::string_view name = script.substr(from, characters[close].byte - from);
        key = KeyForName(name);
        i = close;
      }
    } else {
      key = KeyForCharacter(here.value, bytesOf(i));
    }
    if (const auto* problem = std::get_if<std::string>(&key)) return KeyScriptError{here.line, here.column, *problem};
    keys.push_back(std::get<Key>(key));
  }
  return keys;
}
