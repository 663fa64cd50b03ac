#include "console/font.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kFirstPrintable = 32;
constexpr int kLastDrawn = 127;  // the house

const Glyph& Placeholder() { return GlyphFor(200); }

std::string Name(int code) { return "code " + std::to_string(code) + " '" + static_cast<char>(code) + "'"; }

bool RowLit(const Glyph& glyph, int y) { return glyph[y] != 0; }

}  // namespace

TEST(Font, EveryDrawnCharacterHasAGlyphOfItsOwn) {
  for (int code = kFirstPrintable; code <= kLastDrawn; ++code) {
    SCOPED_TRACE(Name(code));
    EXPECT_NE(GlyphFor(code), Placeholder());
    for (int other = code + 1; other <= kLastDrawn; ++other)
      EXPECT_NE(GlyphFor(code), GlyphFor(other)) << "same as " << Name(other);
  }
}

TEST(Font, CodesWithoutADrawingShowTheVisibleBox) {
  EXPECT_NE(Placeholder(), Glyph{});
  for (int code : {0, 1, 31, 128, 176, 255}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(GlyphFor(code), Placeholder());
  }
}

TEST(Font, SpaceIsEmpty) { EXPECT_EQ(GlyphFor(' '), Glyph{}); }

// Neighbouring cells would touch if a glyph lit its rightmost column.
TEST(Font, EveryGlyphLeavesTheRightColumnBlank) {
  for (int code = 0; code <= 255; ++code) {
    SCOPED_TRACE(code);
    for (int y = 0; y < 8; ++y) EXPECT_EQ(GlyphFor(code)[y] & 1, 0) << "row " << y;
  }
}

// The bottom row belongs to what hangs below the line; everything else
// leaves it dark so that rows of text stay apart.
TEST(Font, OnlyDescendersReachTheBottomRow) {
  const std::string descenders = "gjpqy,;_|";
  for (int code = kFirstPrintable; code <= kLastDrawn; ++code) {
    SCOPED_TRACE(Name(code));
    EXPECT_EQ(RowLit(GlyphFor(code), 7), descenders.find(static_cast<char>(code)) != std::string::npos);
  }
}

// A capital or digit drawn one row off would jump out of a line of text.
TEST(Font, CapitalsAndDigitsShareTopAndBaseline) {
  std::string tall = "0123456789";
  for (char letter = 'A'; letter <= 'Z'; ++letter) tall += letter;
  for (char code : tall) {
    SCOPED_TRACE(Name(code));
    EXPECT_TRUE(RowLit(GlyphFor(code), 0));
    EXPECT_TRUE(RowLit(GlyphFor(code), 6));
    EXPECT_FALSE(RowLit(GlyphFor(code), 7));
  }
}
