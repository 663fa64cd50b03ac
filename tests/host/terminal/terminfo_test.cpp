#include "host/terminal/terminfo.h"

#include <gtest/gtest.h>

TEST(WithoutPadding, PaddingMarksAreRemovedAndTheRestKept) {
  struct Case {
    std::string text;
    std::string plain;
  };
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

TEST(CursorAddress, RowAndColumnFromZeroBecomeTheTerminalsOwn) {
  TerminalCapabilities capabilities;
  capabilities.cursorAddress = "\033[%i%p1%d;%p2%dH";
  EXPECT_EQ(CursorAddress(capabilities, 0, 24), "\033[1;25H");
  EXPECT_EQ(CursorAddress(capabilities, 23, 79), "\033[24;80H");
  capabilities.cursorShape = "\033[%p1%d q";
  EXPECT_EQ(CursorShapeString(capabilities, 3), "\033[3 q");
}
