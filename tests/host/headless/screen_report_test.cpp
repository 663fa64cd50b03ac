// The screen report, byte for byte: the header's fields, and every kind of
// cell in a row (empty, drawn blank, ASCII, code page 437 characters of two
// and three UTF-8 bytes, control codes), alone and mixed within the groups
// of eight cells that the report copies at once.
#include "host/headless/screen_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Line(const std::string& cells, int columns) {
  // Blanks pad a row to the width of the mode; `cells` counts in cells, so
  // the padding is by the number of code points, not of bytes.
  int shown = 0;
  for (const unsigned char c : cells) shown += (c & 0xC0) != 0x80 ? 1 : 0;
  return "|" + cells + std::string(static_cast<std::size_t>(columns - shown), ' ') + "|\n";
}

std::vector<std::string> Rows(const std::string& report) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = report.find('\n', start)) != std::string::npos; start = end + 1) {
    rows.push_back(report.substr(start, end + 1 - start));
  }
  return rows;
}

}  // namespace

TEST(ScreenReport, HeaderGivesModeCursorInsertBeepsAndState) {
  Screen screen;
  EXPECT_EQ(Rows(ScreenReport(screen, 0, std::nullopt))[0],
            "screen mode=text cursor=1,1 insert=off beeps=0 state=waiting\n");
  screen.SelectMode(Mode320);
  screen.SetCursor(20, 40);
  screen.Write("x");  // the pending column past the last one
  screen.SetInsertMode(true);
  EXPECT_EQ(Rows(ScreenReport(screen, 12, 130))[0],
            "screen mode=320 cursor=20,41 insert=on beeps=12 state=ended code=130\n");
}

TEST(ScreenReport, EachCellShowsAsItsCharacter) {
  struct Case {
    const char* name;
    ScreenMode mode;
    int column;
    std::string codes;
    std::string shown;  // from column 1
  };
  const Case cases[] = {
      {"ASCII in whole groups of eight", Mode320, 1, "abcdefghijklmnop", "abcdefghijklmnop"},
      {"empty cells before the text are blanks", Mode320, 12, "Your choice:? ", "           Your choice:? "},
      {"a drawn blank is a blank too", Mode640, 1, " - ", " - "},
      {"127 is a house", Mode320, 3, "a\x7F" "b", "  a⌂b"},
      {"a character above 127 within a group of ASCII", Mode320, 1, "abc\x82" "defgh\x94" "ij", "abcédefghöij"},
      {"three-byte characters", Mode320, 1, "\xC9\xCD\xBB", "╔═╗"},
      {"255 is a no-break space", Mode320, 8, "\xFF" "x", "       \u00A0x"},
      {"control codes are never drawn and show as blanks", Mode320, 1, "a\x01\x1F" "b", "a  b"},
      {"the last cell of a 40-column row", Mode320, 40, "\xDB", std::string(39, ' ') + "█"},
      {"the last cell of an 80-column row", Mode640, 79, "y\xB0", std::string(78, ' ') + "y░"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    screen.SelectMode(c.mode);
    screen.SetCursor(7, c.column);
    screen.WriteCharacters(c.codes);
    const std::vector<std::string> rows = Rows(ScreenReport(screen, 0, std::nullopt));
    ASSERT_EQ(rows.size(), 26u);
    EXPECT_EQ(rows[7], Line(c.shown, screen.columns()));
    EXPECT_EQ(rows[6], Line("", screen.columns()));
  }
}

TEST(ScreenReport, AppendingAddsToWhatIsThere) {
  Screen screen;
  std::string out = "before\n";
  AppendScreenReport(out, screen, 1, std::nullopt);
  EXPECT_EQ(out, "before\n" + ScreenReport(screen, 1, std::nullopt));
}
