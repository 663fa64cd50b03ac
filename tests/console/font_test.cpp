#include "console/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

constexpr int kFirstPrintable = 32;
constexpr int kLastCode = 255;  // the no-break space
constexpr int kFirstJoining = 176;  // shades, lines and blocks reach the cell's edges
constexpr int kLastJoining = 223;

const Glyph& Placeholder() { return GlyphFor(0); }

std::string Name(int code) {
  std::string name = "code " + std::to_string(code);
  if (code >= kFirstPrintable && code < 127) name += std::string(" '") + static_cast<char>(code) + "'";
  return name;
}

bool Lit(const Glyph& glyph, int x, int y) { return (glyph[y] >> (7 - x)) & 1; }

bool RowLit(const Glyph& glyph, int y) { return glyph[y] != 0; }

bool Joins(int code) { return code >= kFirstJoining && code <= kLastJoining; }

bool Blank(int code) { return code == ' ' || code == kLastCode; }

// What a line reaches an edge with: nothing, one line or two.
enum Line { kNone, kSingle, kDouble };

struct Arms {
  int code;
  Line up, down, left, right;
};

// Every line-drawing code, by the name of its character.
constexpr Arms kLineDrawing[] = {
    {179, kSingle, kSingle, kNone, kNone},      // │
    {180, kSingle, kSingle, kSingle, kNone},    // ┤
    {181, kSingle, kSingle, kDouble, kNone},    // ╡
    {182, kDouble, kDouble, kSingle, kNone},    // ╢
    {183, kNone, kDouble, kSingle, kNone},      // ╖
    {184, kNone, kSingle, kDouble, kNone},      // ╕
    {185, kDouble, kDouble, kDouble, kNone},    // ╣
    {186, kDouble, kDouble, kNone, kNone},      // ║
    {187, kNone, kDouble, kDouble, kNone},      // ╗
    {188, kDouble, kNone, kDouble, kNone},      // ╝
    {189, kDouble, kNone, kSingle, kNone},      // ╜
    {190, kSingle, kNone, kDouble, kNone},      // ╛
    {191, kNone, kSingle, kSingle, kNone},      // ┐
    {192, kSingle, kNone, kNone, kSingle},      // └
    {193, kSingle, kNone, kSingle, kSingle},    // ┴
    {194, kNone, kSingle, kSingle, kSingle},    // ┬
    {195, kSingle, kSingle, kNone, kSingle},    // ├
    {196, kNone, kNone, kSingle, kSingle},      // ─
    {197, kSingle, kSingle, kSingle, kSingle},  // ┼
    {198, kSingle, kSingle, kNone, kDouble},    // ╞
    {199, kDouble, kDouble, kNone, kSingle},    // ╟
    {200, kDouble, kNone, kNone, kDouble},      // ╚
    {201, kNone, kDouble, kNone, kDouble},      // ╔
    {202, kDouble, kNone, kDouble, kDouble},    // ╩
    {203, kNone, kDouble, kDouble, kDouble},    // ╦
    {204, kDouble, kDouble, kNone, kDouble},    // ╠
    {205, kNone, kNone, kDouble, kDouble},      // ═
    {206, kDouble, kDouble, kDouble, kDouble},  // ╬
    {207, kSingle, kNone, kDouble, kDouble},    // ╧
    {208, kDouble, kNone, kSingle, kSingle},    // ╨
    {209, kNone, kSingle, kDouble, kDouble},    // ╤
    {210, kNone, kDouble, kSingle, kSingle},    // ╥
    {211, kDouble, kNone, kNone, kSingle},      // ╙
    {212, kSingle, kNone, kNone, kDouble},      // ╘
    {213, kNone, kSingle, kNone, kDouble},      // ╒
    {214, kNone, kDouble, kNone, kSingle},      // ╓
    {215, kDouble, kDouble, kSingle, kSingle},  // ╫
    {216, kSingle, kSingle, kDouble, kDouble},  // ╪
    {217, kSingle, kNone, kSingle, kNone},      // ┘
    {218, kNone, kSingle, kNone, kSingle},      // ┌
};

// Where a line crosses an edge: the same place for every glyph, so that any
// two neighbours meet ('|' and '-' stand on the single line's place).
std::vector<int> Crossings(Line line) {
  switch (line) {
    case kNone: return {};
    case kSingle: return {3};
    case kDouble: return {2, 4};
  }
  return {};
}

enum class Edge { kTop, kBottom, kLeft, kRight };

std::vector<int> LitAlong(const Glyph& glyph, Edge edge) {
  std::vector<int> lit;
  for (int i = 0; i < 8; ++i) {
    const bool on = edge == Edge::kTop      ? Lit(glyph, i, 0)
                    : edge == Edge::kBottom ? Lit(glyph, i, 7)
                    : edge == Edge::kLeft   ? Lit(glyph, 0, i)
                                            : Lit(glyph, 7, i);
    if (on) lit.push_back(i);
  }
  return lit;
}

// The lit pixels that a path of lit pixels (up, down, left, right) links to
// the cell's edge.
std::array<std::array<bool, 8>, 8> LinkedToAnEdge(const Glyph& glyph) {
  std::array<std::array<bool, 8>, 8> linked{};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      linked[y][x] = Lit(glyph, x, y) && (x == 0 || y == 0 || x == 7 || y == 7);
  for (bool grew = true; grew;) {
    grew = false;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        if (linked[y][x] || !Lit(glyph, x, y)) continue;
        if ((x > 0 && linked[y][x - 1]) || (x < 7 && linked[y][x + 1]) || (y > 0 && linked[y - 1][x]) ||
            (y < 7 && linked[y + 1][x])) {
          linked[y][x] = true;
          grew = true;
        }
      }
  }
  return linked;
}

int LitCount(const Glyph& glyph) {
  int count = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) count += Lit(glyph, x, y);
  return count;
}

}  // namespace

TEST(Font, EveryDrawnCharacterHasAGlyphOfItsOwn) {
  for (int code = kFirstPrintable; code <= kLastCode; ++code) {
    SCOPED_TRACE(Name(code));
    EXPECT_NE(GlyphFor(code), Placeholder());
    for (int other = code + 1; other <= kLastCode; ++other) {
      if (Blank(code) && Blank(other)) continue;
      // '|' already runs the cell's height on the single line's column, so a
      // frame may use either.
      if (code == '|' && other == 179) continue;
      EXPECT_NE(GlyphFor(code), GlyphFor(other)) << "same as " << Name(other);
    }
  }
}

TEST(Font, CodesBelowTheSpaceShowTheVisibleBox) {
  EXPECT_NE(Placeholder(), Glyph{});
  for (int code : {1, 10, 31}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(GlyphFor(code), Placeholder());
  }
}

TEST(Font, OnlyTheSpacesAreEmpty) {
  for (int code = kFirstPrintable; code <= kLastCode; ++code) {
    SCOPED_TRACE(Name(code));
    EXPECT_EQ(GlyphFor(code) == Glyph{}, Blank(code));
  }
}

// Shapes keep to columns 1-5, so that neighbouring cells stay three dark
// columns apart; only the shades, lines and blocks are meant to touch.
TEST(Font, EveryGlyphButTheJoiningOnesStaysInColumnsOneToFive) {
  for (int code = kFirstPrintable; code <= kLastCode; ++code) {
    if (Joins(code)) continue;
    SCOPED_TRACE(Name(code));
    for (int y = 0; y < 8; ++y)
      for (int x : {0, 6, 7}) EXPECT_FALSE(Lit(GlyphFor(code), x, y)) << "x " << x << " y " << y;
  }
}

// The bottom row belongs to what hangs below the line; everything else
// leaves it dark so that rows of text stay apart.
TEST(Font, OnlyDescendersReachTheBottomRow) {
  const std::string asciiDescenders = "gjpqy,;_|";
  // Ç ç (the cedilla), ÿ ƒ µ φ, and the integral's halves, which meet.
  const std::vector<int> descenders = {128, 135, 152, 159, 230, 237, 244, 245};
  for (int code = kFirstPrintable; code <= kLastCode; ++code) {
    if (Joins(code)) continue;
    SCOPED_TRACE(Name(code));
    const bool descends = (code < 127 && asciiDescenders.find(static_cast<char>(code)) != std::string::npos) ||
                          std::find(descenders.begin(), descenders.end(), code) != descenders.end();
    EXPECT_EQ(RowLit(GlyphFor(code), 7), descends);
  }
}

// A capital or digit drawn one row off would jump out of a line of text.
TEST(Font, CapitalsAndDigitsShareTopAndBaseline) {
  std::vector<int> tall = {146, 226, 228, 232, 233, 234};  // Æ Γ Σ Φ Θ Ω
  for (int code = '0'; code <= '9'; ++code) tall.push_back(code);
  for (int code = 'A'; code <= 'Z'; ++code) tall.push_back(code);
  for (int code : tall) {
    SCOPED_TRACE(Name(code));
    EXPECT_TRUE(RowLit(GlyphFor(code), 0));
    EXPECT_TRUE(RowLit(GlyphFor(code), 6));
    EXPECT_FALSE(RowLit(GlyphFor(code), 7));
  }
}

// A frame built from these glyphs is only unbroken if every line crosses the
// edge where its neighbour's line does, and nowhere else.
TEST(Font, LinesReachTheEdgesTheirNamesSay) {
  for (const Arms& arms : kLineDrawing) {
    SCOPED_TRACE(Name(arms.code));
    const Glyph& glyph = GlyphFor(arms.code);
    EXPECT_EQ(LitAlong(glyph, Edge::kTop), Crossings(arms.up)) << "top";
    EXPECT_EQ(LitAlong(glyph, Edge::kBottom), Crossings(arms.down)) << "bottom";
    EXPECT_EQ(LitAlong(glyph, Edge::kLeft), Crossings(arms.left)) << "left";
    EXPECT_EQ(LitAlong(glyph, Edge::kRight), Crossings(arms.right)) << "right";
  }
}

// A stray pixel or a stub inside a double line shows as a dot in the frame.
TEST(Font, EveryLinePixelBelongsToALineFromAnEdge) {
  for (const Arms& arms : kLineDrawing) {
    SCOPED_TRACE(Name(arms.code));
    const Glyph& glyph = GlyphFor(arms.code);
    const auto linked = LinkedToAnEdge(glyph);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        EXPECT_TRUE(!Lit(glyph, x, y) || linked[y][x]) << "x " << x << " y " << y;
  }
}

// The blocks split the cell where the half blocks of a run line up, and the
// shades repeat every four pixels both ways so that a run shows no seam.
TEST(Font, BlocksFillTheirPartAndShadesTile) {
  struct Block {
    int code;
    int left, top, right, bottom;  // the lit rectangle, inclusive
  };
  const Block blocks[] = {
      {219, 0, 0, 7, 7},  // █
      {220, 0, 4, 7, 7},  // ▄
      {221, 0, 0, 3, 7},  // ▌
      {222, 4, 0, 7, 7},  // ▐
      {223, 0, 0, 7, 3},  // ▀
  };
  for (const Block& block : blocks) {
    SCOPED_TRACE(Name(block.code));
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool inside = x >= block.left && x <= block.right && y >= block.top && y <= block.bottom;
        EXPECT_EQ(Lit(GlyphFor(block.code), x, y), inside) << "x " << x << " y " << y;
      }
  }
  const struct {
    int code;
    int litPixels;
  } shades[] = {{176, 16}, {177, 32}, {178, 48}};  // ░ ▒ ▓
  for (const auto& shade : shades) {
    SCOPED_TRACE(Name(shade.code));
    const Glyph& glyph = GlyphFor(shade.code);
    EXPECT_EQ(LitCount(glyph), shade.litPixels);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        EXPECT_EQ(Lit(glyph, x, y), Lit(glyph, (x + 4) % 8, (y + 4) % 8)) << "x " << x << " y " << y;
  }
}

// An accented letter is its plain letter with the accent where the plain
// letter has room; a slip in the body would make "é" and "e" differ in weight.
TEST(Font, AccentedLettersKeepTheirPlainLettersBody) {
  struct Accented {
    int code;
    char plain;
    int firstSharedRow, lastSharedRow;
  };
  const Accented letters[] = {
      {128, 'C', 0, 6},  // Ç: the cedilla hangs below
      {135, 'c', 0, 6},  // ç
      {129, 'u', 2, 7}, {150, 'u', 2, 7}, {151, 'u', 2, 7}, {163, 'u', 2, 7},  // ü û ù ú
      {130, 'e', 2, 7}, {136, 'e', 2, 7}, {137, 'e', 2, 7}, {138, 'e', 2, 7},  // é ê ë è
      {131, 'a', 2, 7}, {132, 'a', 2, 7}, {133, 'a', 2, 7}, {134, 'a', 2, 7},  // â ä à å
      {160, 'a', 2, 7},                                                        // á
      {147, 'o', 2, 7}, {148, 'o', 2, 7}, {149, 'o', 2, 7}, {162, 'o', 2, 7},  // ô ö ò ó
      {139, 'i', 2, 7}, {140, 'i', 2, 7},  // ï î
      {141, 'i', 3, 7}, {161, 'i', 3, 7},  // ì í: the slanted accent takes the serif's place
      {152, 'y', 2, 7},                    // ÿ
      {164, 'n', 2, 7},                    // ñ
      {142, 'A', 2, 7},                    // Ä: a flat top under the dots
      {143, 'A', 3, 7},                    // Å: the ring is the top
      {144, 'E', 2, 7},                    // É
      {153, 'O', 2, 7},                    // Ö
      {154, 'U', 1, 7},                    // Ü
      // Ñ is left out: its N is redrawn in five rows to keep the diagonal whole.
  };
  for (const Accented& letter : letters) {
    SCOPED_TRACE(Name(letter.code) + " from " + Name(letter.plain));
    const Glyph& accented = GlyphFor(letter.code);
    const Glyph& plain = GlyphFor(letter.plain);
    EXPECT_NE(accented, plain);
    for (int y = letter.firstSharedRow; y <= letter.lastSharedRow; ++y)
      EXPECT_EQ(accented[y], plain[y]) << "row " << y;
  }
}

// The same accent is drawn the same way on every small letter it sits on.
TEST(Font, OneAccentLooksTheSameOnEveryLetter) {
  const std::vector<std::vector<int>> sameAccent = {
      {130, 160, 162, 163},       // acute: é á ó ú
      {133, 138, 149, 151},       // grave: à è ò ù
      {131, 136, 140, 147, 150},  // circumflex: â ê î ô û
      {129, 132, 137, 139, 148, 152},  // diaeresis: ü ä ë ï ö ÿ
  };
  for (const auto& group : sameAccent) {
    for (int code : group) {
      SCOPED_TRACE(Name(code) + " against " + Name(group.front()));
      for (int y = 0; y < 2; ++y) EXPECT_EQ(GlyphFor(code)[y], GlyphFor(group.front())[y]) << "row " << y;
    }
  }
}
