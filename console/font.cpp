#include "console/font.h"

// Placeholder until the glyphs are drawn: a hollow box for every code.
const Glyph& GlyphFor(std::uint8_t) {
  static const Glyph box = {0x7E, 0x42, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};
  return box;
}
