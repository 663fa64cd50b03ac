// Code page 437 to and from Unicode.
#include "host/common/codepage437.h"

#include <gtest/gtest.h>

#include <string>

// The whole code page drawn as text, sixteen codes to a row: a second,
// independent writing of the table, so a mistyped code point shows up here.
// Code 0 draws as a blank and 0xFF is the no-break space.
const char* const kDrawnRows[16] = {
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼",
    "►◄↕‼¶§▬↨↑↓→←∟↔▲▼",
    " !\"#$%&'()*+,-./",
    "0123456789:;<=>?",
    "@ABCDEFGHIJKLMNO",
    "PQRSTUVWXYZ[\\]^_",
    "`abcdefghijklmno",
    "pqrstuvwxyz{|}~⌂",
    "ÇüéâäàåçêëèïîìÄÅ",
    "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",
    "áíóúñÑªº¿⌐¬½¼¡«»",
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧",
    "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",
    "αßΓπΣσµτΦΘΩδ∞φε∩",
    "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",
};

TEST(CodePage437, EveryCodeDrawsAsItsCharacter) {
  for (int row = 0; row < 16; ++row) {
    SCOPED_TRACE("codes from 0x" + std::to_string(row) + "0 (hex row)");
    std::string drawn;
    for (int code = row * 16; code < row * 16 + 16; ++code) drawn += Utf8For(static_cast<std::uint8_t>(code));
    EXPECT_EQ(drawn, kDrawnRows[row]);
  }
}

TEST(CodePage437, SpotChecks) {
  struct Case {
    std::uint8_t code;
    char32_t unicode;
    const char* utf8;
  };
  const Case cases[] = {
      {0x82, U'é', "\xC3\xA9"},
      {0xB0, U'░', "\xE2\x96\x91"},
      {0xC4, U'─', "\xE2\x94\x80"},
      {0xDB, U'█', "\xE2\x96\x88"},
      {0xE1, U'ß', "\xC3\x9F"},
      {0x7F, U'⌂', "\xE2\x8C\x82"},
      {0xFF, U'\u00A0', "\xC2\xA0"},
      {0x41, U'A', "A"},
      {0x01, U'☺', "\xE2\x98\xBA"},
      {0x00, U' ', " "},  // empty: never a NUL in a report or on a terminal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(UnicodeFor(c.code), c.unicode);
    EXPECT_EQ(Utf8For(c.code), c.utf8);
  }
}

// Code 0 is left out: it is shown as a blank, the same as code 32.
TEST(CodePage437, EveryOtherCodeRoundTrips) {
  for (int code = 1; code < 256; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(CodeFor(UnicodeFor(static_cast<std::uint8_t>(code))), code);
  }
}

TEST(CodePage437, CodeForCharactersOutsideTheCodePage) {
  struct Case {
    char32_t codePoint;
    std::optional<std::uint8_t> code;
    const char* why;
  };
  const Case cases[] = {
      {U'\u20AC', std::nullopt, "euro sign"},
      {U'\u03BC', std::nullopt, "Greek mu: the code page has the micro sign"},
      {U'\u2126', std::nullopt, "ohm sign: the code page has Greek capital omega"},
      {U'\uFEFF', std::nullopt, "byte-order mark"},
      {U'\u0080', std::nullopt, "C1 control"},
      {U'\U0010FFFF', std::nullopt, "last code point"},
      {0x110000, std::nullopt, "past Unicode"},
      {U'\u0000', 0, "ASCII controls are their own codes"},
      {U'\u001B', 27, "ASCII controls are their own codes"},
      {U'\u007F', 127, "DEL is code 127, like the house"},
      {U'\u2302', 127, "the house"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(CodeFor(c.codePoint), c.code);
  }
}
