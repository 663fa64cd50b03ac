// Test support: the bytes a printer receives for one colour-code table, and
// the key script that prints it.
#pragma once

#include <iterator>
#include <string>

// From the title: main menu 2 (resistors), resistor menu 2 (print the
// table), Return at "Press <Return>". The main menu follows.
inline constexpr const char* kPrintTheTable = "\n2\n2\n\n";

// Written out here rather than taken from the page, so that a slip in
// either shows.
inline std::string PrintedTable() {
  const char* const lines[] = {
      " Color    Number      Multiply",
      "        Band 1 & 2     Band 3",
      "-------------------------------",
      " Black      0                1",
      " Brown      1               10",
      " Red        2              100",
      " Orange     3            1 000",
      " Yellow     4           10 000",
      " Green      5          100 000",
      " Blue       6        1 000 000",
      " Violet     7       10 000 000",
      " Gray       8      100 000 000",
      " White      9           0     ",  // five trailing blanks
      "    ",
      "    ",  // the same line again
      " Band 4",
      " ",
      "          Gold  +-  5%",
      "        Silver  +- 10%",
      " No color band  +- 20%",
      "",
      "",
      "Example:",
      "",
      "Band 1 - Green - 5",
      "Band 2 - Blue  - 6",
      "Band 3 - Brown - Multiply by 10",
      "Band 4 - Gold  - +- 5% accuracy",
      "",
      "The resistor has a value of 560 OHMS or 0.56K",
      "Gold means an accuracy of +- 5%  532 OHMS and 588 OHMS",
      "",
      "     --|-|-|-|-----",
      "       1 2 3 4",
  };
  static_assert(std::size(lines) == 34);
  std::string bytes;
  for (const char* line : lines) bytes += std::string(line) + "\r\n";
  return bytes;
}
