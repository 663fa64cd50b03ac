// The 8x8 glyphs that text cells are drawn with: one byte a pixel row, top
// row first, bit 7 the leftmost pixel.
#pragma once

#include <array>
#include <cstdint>

using Glyph = std::array<std::uint8_t, 8>;

// The glyph of a character code. Every code from 32 to 255 has its own drawing,
// in code page 437's repertoire (32 and 255 are blank); codes below 32 get a
// visible placeholder (a hollow box). GlyphFor('A')[0] == 0x10 (its apex);
// GlyphFor(196) is one line across row 3 from edge to edge.
const Glyph& GlyphFor(std::uint8_t code);

// The glyphs as the screen draws them, one word each: pixel row y in bits
// 8y to 8y + 7, the leftmost pixel highest, so that
// kGlyphWords[code] >> 8 * y & 0xFF == GlyphFor(code)[y]; except code 0,
// the screen's empty cell, which is all dark.
extern const std::array<std::uint64_t, 256> kGlyphWords;
