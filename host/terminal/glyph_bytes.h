// The bytes that show each glyph in the terminal, decided for the locale's
// character set and the terminal's line-drawing set.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/terminal/cells.h"
#include "host/terminal/terminfo.h"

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

// For each glyph: the character in the locale's encoding where it shows in
// one cell, else a line of the terminal's line-drawing set (acsc), else an
// ASCII stand-in ('-', '|', '+', or '?'). Each glyph's bytes are worked out
// when first asked for (a page shows a few dozen of them), all of them kept
// in one string.
class GlyphBytes {
 public:
  static constexpr int kGlyphs = kFirstLineGlyph + kLineGlyphCount;

  // For a character set named as above; for LocaleDecides, the current
  // locale's (setlocale has been called, and stays). The same bytes
  // whichever way: Utf8 and Ascii give exactly what their loaded locales give.
  GlyphBytes(NamedCharacterSet characterSet, const TerminalCapabilities& capabilities);
  // Only the glyphs given with Set.
  GlyphBytes() = default;

  // Valid until the next look-up.
  std::string_view Of(Glyph glyph) const {
    if (!known_[glyph]) WorkOut(glyph);
    return {pool_.data() + start_[glyph], length_[glyph]};
  }
  // Shown between smacs and rmacs.
  bool LineDrawing(Glyph glyph) const {
    if (!known_[glyph]) WorkOut(glyph);
    return lineDrawing_[glyph];
  }
  // Sets a glyph outright, before it is first asked for.
  void Set(Glyph glyph, std::string_view bytes, bool lineDrawing = false) const;

 private:
  void WorkOut(Glyph glyph) const;
  void ShowWithoutTheCharacter(Glyph glyph, char32_t character) const;

  NamedCharacterSet characterSet_ = NamedCharacterSet::Ascii;
  bool utf8_ = false;
  const TerminalCapabilities* capabilities_ = nullptr;
  mutable std::string pool_;
  mutable std::array<std::uint16_t, kGlyphs> start_{};
  mutable std::array<std::uint8_t, kGlyphs> length_{};
  mutable std::array<bool, kGlyphs> lineDrawing_{};
  mutable std::array<bool, kGlyphs> known_{};
};
