#include "host/terminal/glyph_bytes.h"

#include <langinfo.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "host/common/codepage437.h"


namespace {

// The VT100 line-drawing character (the key of acsc) and the ASCII stand-in
// of each line glyph, in the order of the line glyphs: ─ │ ┌ ┐ └ ┘ ├ ┤ ┬ ┴ ┼.
constexpr char kVt100Lines[kLineGlyphCount + 1] = "qxlkmjtuwvn";
constexpr char kAsciiLines[kLineGlyphCount + 1] = "-|+++++++++";

// The line glyph a code page 437 character stands for, where it is one.
int LineIndexOf(char32_t character) {
  for (int i = 0; i < kLineGlyphCount; ++i)
    if (GlyphCharacter(static_cast<Glyph>(kFirstLineGlyph + i)) == character) return i;
  return -1;
}

}  // namespace

NamedCharacterSet CharacterSetNamed(std::string_view name) {
  if (name.empty() || name == "C" || name == "POSIX") return NamedCharacterSet::Ascii;
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return NamedCharacterSet::LocaleDecides;
  std::string_view codeset = name.substr(dot + 1);
  codeset = codeset.substr(0, codeset.find('@'));
  // glibc's spelling rule for codesets: case, '-' and '_' do not count.
  std::string normal;
  for (const char c : codeset)
    if (c != '-' && c != '_') normal += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return normal == "utf8" ? NamedCharacterSet::Utf8 : NamedCharacterSet::LocaleDecides;
}

std::string_view LocaleNameOfCharacters() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* value = std::getenv(variable); value && *value) return value;
  return {};
}

GlyphBytes::GlyphBytes(NamedCharacterSet characterSet, const TerminalCapabilities& capabilities)
    : characterSet_(characterSet), capabilities_(&capabilities) {
  // Every character of code page 437 takes one cell where the locale is
  // UTF-8, and none but ASCII shows in the C locale (a test holds both to
  // the loaded locales).
  utf8_ = characterSet == NamedCharacterSet::Utf8 ||
          (characterSet == NamedCharacterSet::LocaleDecides && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0);
}

void GlyphBytes::Set(Glyph glyph, std::string_view bytes, bool lineDrawing) const {
  start_[glyph] = static_cast<std::uint16_t>(pool_.size());
  length_[glyph] = static_cast<std::uint8_t>(bytes.size());
  lineDrawing_[glyph] = lineDrawing;
  known_[glyph] = true;
  pool_.append(bytes);
}

void GlyphBytes::WorkOut(Glyph glyph) const {
  const char32_t character = GlyphCharacter(glyph);
  if (character < 0x80) {
    const char byte = static_cast<char>(character);
    Set(glyph, std::string_view(&byte, 1));
    return;
  }
  if (characterSet_ == NamedCharacterSet::Utf8) {
    Set(glyph, Utf8Encoded(character));
    return;
  }
  const auto wide = static_cast<wchar_t>(character);
  if (characterSet_ == NamedCharacterSet::LocaleDecides && wcwidth(wide) == 1) {
    if (utf8_) {
      Set(glyph, Utf8Encoded(character));
      return;
    }
    char encoded[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t length = std::wcrtomb(encoded, wide, &state);
    if (length != static_cast<std::size_t>(-1)) {
      Set(glyph, std::string_view(encoded, length));
      return;
    }
  }
  ShowWithoutTheCharacter(glyph, character);
}

// A character the locale cannot show: a line of the terminal's line-drawing
// set where it is a line the set has, else the ASCII stand-in, else '?' (a
// character that takes other than one cell would shift the rest of the row).
void GlyphBytes::ShowWithoutTheCharacter(Glyph glyph, char32_t character) const {
  const int line = LineIndexOf(character);
  if (line < 0 || capabilities_ == nullptr) {
    Set(glyph, "?");
    return;
  }
  const std::string& pairs = capabilities_->lineDrawingPairs;
  std::size_t at = 0;
  while (at + 1 < pairs.size() && pairs[at] != kVt100Lines[line]) at += 2;
  if (at + 1 < pairs.size() && !capabilities_->lineDrawingOn.empty()) {
    Set(glyph, std::string_view(&pairs[at + 1], 1), true);
  } else {
    Set(glyph, std::string_view(&kAsciiLines[line], 1));
  }
}
