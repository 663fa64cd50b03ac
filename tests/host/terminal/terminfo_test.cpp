/*
 * Checks two string helpers: one takes padding marks out of a capability, the other fills a shape
 * number into the terminal's cursor shape string.
 */
#include "host/terminal/terminfo.h"

#include <gtest/gtest.h>

TEST(WithoutPadding, PaddingMarksAreRemovedAndTheRestKept) {
  struct Case {
    std::string text;
    std::string plain;
  };
  // A mark needs a number, which may have a fraction and a * or / after it.
  const Case cases[] = {
      {"\033[H$<5>", "\033[H"},
      {"\033[?5h$<100/>\033[?5l", "\033[?5h\033[?5l"},
      {"$<2.5*>x", "x"},
      {"no padding", "no padding"},
      // Not a padding mark: a dollar sign that terminals show.
      {"cost $<x>", "cost $<x>"},
      {"$", "$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WithoutPadding(c.text), c.plain);
  }
}

TEST(CursorShapeString, TheShapeBecomesTheTerminalsOwnAndNoneWithoutSs) {
  TerminalCapabilities capabilities;
  EXPECT_EQ(CursorShapeString(capabilities, 3), "");
  capabilities.cursorShape = "\033[%p1%d q";
  EXPECT_EQ(CursorShapeString(capabilities, 3), "\033[3 q");
}
