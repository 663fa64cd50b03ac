// The 8x8 glyphs that text cells are drawn with: one byte a pixel row, top
// row first, bit 7 the leftmost pixel.
#pragma once

#include <array>
#include <cstdint>

using Glyph = std::array<std::uint8_t, 8>;

// The glyph of a character code. Every printable ASCII character (32-126) has
// its own; other codes get a visible placeholder (a hollow box).
const Glyph& GlyphFor(std::uint8_t code);
