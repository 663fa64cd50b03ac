// The bytes that show each glyph in the terminal, decided once at start for
// the locale's character set and the terminal's line-drawing set.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/terminal/cells.h"
#include "host/terminal/terminfo.h"

// For each glyph: the character in the locale's encoding where it shows in
// one cell, else a line of the terminal's line-drawing set (acsc), else an
// ASCII stand-in ('-', '|', '+', or '?'). All of them in one string, so that
// the table is cheap to make and to move.
class GlyphBytes {
 public:
  static constexpr int kGlyphs = kFirstLineGlyph + kLineGlyphCount;

  GlyphBytes() { pool_.reserve(3 * kGlyphs); }

  std::string_view Of(Glyph glyph) const { return {pool_.data() + start_[glyph], length_[glyph]}; }
  // Shown between smacs and rmacs.
  bool LineDrawing(Glyph glyph) const { return lineDrawing_[glyph]; }
  // Each glyph is set once, before any is read.
  void Set(Glyph glyph, std::string_view bytes, bool lineDrawing = false) {
    start_[glyph] = static_cast<std::uint16_t>(pool_.size());
    length_[glyph] = static_cast<std::uint8_t>(bytes.size());
    lineDrawing_[glyph] = lineDrawing;
    pool_.append(bytes);
  }

 private:
  std::string pool_;
  std::array<std::uint16_t, kGlyphs> start_{};
  std::array<std::uint8_t, kGlyphs> length_{};
  std::array<bool, kGlyphs> lineDrawing_{};
};

// The locale's character set where its name says which, so that the locale
// need not be loaded to know: UTF-8 for a name whose codeset is UTF-8
// ("C.UTF-8", "en_US.utf8", "de_DE.UTF-8@euro"), the C locale's ASCII for
// "C", "POSIX" or none; otherwise only the loaded locale can tell ("en_US",
// "de_DE.ISO-8859-1").
enum class NamedCharacterSet { Utf8, Ascii, LocaleDecides };
NamedCharacterSet CharacterSetNamed(std::string_view localeName);
// The name that setlocale(LC_CTYPE, "") would take: LC_ALL, else LC_CTYPE,
// else LANG (the first that is set and not empty), else "".
std::string_view LocaleNameOfCharacters();

// The glyphs' bytes for a character set named as above; for LocaleDecides,
// those of the current locale (setlocale has been called). The same bytes,
// whichever way: Utf8 and Ascii give exactly what their loaded locales give.
GlyphBytes GlyphBytesFor(NamedCharacterSet characterSet, const TerminalCapabilities& capabilities);
