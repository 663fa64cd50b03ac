// Where PrintNumber puts the number text.
#include "console/number_display.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "numbers/number_text.h"
#include "tests/rows.h"

namespace {

// PrintNumber needs a console; nothing here reads keys.
class NoKeysHost : public Host {
 public:
  Key ReadKey(const Screen&, KeyWait) override { throw ProgramEnd{exit_status::kKeyboardGone}; }
  void Beep() override {}
  void Show(const Screen&) override {}
  void Pause(const Screen&, std::chrono::milliseconds) override {}
  void DiscardTypeahead() override {}
  int Ended(const Screen&, int status) override { return status; }
};

class PrintNumberTest : public ::testing::Test {
 protected:
  PrintNumberTest() { console_.SelectMode(Mode320); }

  std::string Row(int row) const { return Trimmed(console_.screen().rowText(row)); }

  NoKeysHost host_;
  Console console_{host_};
};

}  // namespace

TEST_F(PrintNumberTest, TheNumberTextAndOneBlankWithNoNewline) {
  console_.SetCursor(5, 1);
  console_.Write("R =");
  PrintNumber(console_, 2.0f);
  console_.Write("ohms");
  EXPECT_EQ(Row(5), "R = 2 ohms");

  console_.SetCursor(7, 10);
  PrintNumber(console_, 5.6e9);
  EXPECT_EQ(console_.screen().cursorRow(), 7);
  EXPECT_EQ(console_.screen().cursorColumn(), 22);
  EXPECT_EQ(Row(7), std::string(9, ' ') + " 5600000000");
}

// In 40 columns: the print form, its blank included, moves to the next row
// when it does not fit in the rest of the row.
TEST_F(PrintNumberTest, APrintFormThatDoesNotFitStartsTheNextRow) {
  struct Case {
    int column;
    double value;
    bool single;
    int row;          // where the print form starts
    int startColumn;
    int cursorColumn;  // after it
  };
  const Case cases[] = {
      {36, 560, true, 10, 36, 41},   // " 560 " ends in column 40
      {37, 560, true, 11, 1, 6},     // " 560" would fit; with its blank it does not
      {34, 1e16, false, 10, 34, 41},  // " 1D+16 "
      {35, 1e16, false, 11, 1, 8},
      {37, -2.5, true, 11, 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << ", value " << c.value);
    console_.Clear();
    console_.SetCursor(10, c.column);
    if (c.single) {
      PrintNumber(console_, static_cast<float>(c.value));
    } else {
      PrintNumber(console_, c.value);
    }
    const std::string text = (c.single ? NumberText(static_cast<float>(c.value)) : NumberText(c.value)) + " ";
    EXPECT_EQ(console_.screen().rowText(c.row).substr(c.startColumn - 1, text.size()), text);
    EXPECT_EQ(console_.screen().cursorRow(), c.row);
    EXPECT_EQ(console_.screen().cursorColumn(), c.cursorColumn);
    if (c.row == 11) {
      EXPECT_EQ(Row(10), "");
    }
  }
}
