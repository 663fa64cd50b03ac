// The cursor's blink: lit first, 2 Hz while focused, still without focus.
#include "host/window/blink.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using std::chrono::milliseconds;

// Checks both blink functions against the same table of elapsed times, so whether the cursor is
// lit and how long until it changes must agree at each quarter-second boundary.
TEST(WindowBlink, LitFirstThenEveryQuarterSecondAChange) {
  struct Row {
    int since;
    bool lit;
    int untilChange;
  };
  // Each quarter includes its start: 249 ms is lit with 1 ms left, 250 is dark with 250 to go.
  // 1999 is 7 * 250 + 249, and the odd quarter 7 is dark.
  const Row rows[] = {{0, true, 250}, {100, true, 150}, {249, true, 1}, {250, false, 250},
                      {499, false, 1}, {500, true, 250}, {1999, false, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.since) + " ms");
    EXPECT_EQ(CursorLit(milliseconds{row.since}, true), row.lit);
    EXPECT_EQ(UntilBlinkChange(milliseconds{row.since}, true), milliseconds{row.untilChange});
  }
}

TEST(WindowBlink, WithoutFocusTheCursorStandsLitAndNoTimerRuns) {
  for (const int since : {0, 250, 750, 100000}) {
    SCOPED_TRACE(since);
    EXPECT_TRUE(CursorLit(milliseconds{since}, false));
    EXPECT_EQ(UntilBlinkChange(milliseconds{since}, false), std::nullopt);
  }
}

}  // namespace
