#include "host/web/frame.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The RGBA bytes of one pixel of the frame.
const std::uint8_t* PixelOf(const CanvasFrame& frame, int x, int y) {
  return frame.rgba() + (static_cast<std::size_t>(y) * frame.width() + x) * CanvasFrame::kBytesPerPixel;
}

bool Lit(const CanvasFrame& frame, int x, int y) { return PixelOf(frame, x, y)[0] == 0xFF; }

}  // namespace

TEST(CursorBox, UnderlineInOverwriteModeLowerHalfInInsertMode) {
  struct Case {
    const char* name;
    ScreenMode mode;
    int row;
    int column;
    bool insert;
    PixelBox box;
  };
  const Case cases[] = {
      {"main menu prompt, overwrite", Mode320, 23, 29, false, {224, 182, 8, 2}},
      {"main menu prompt, insert", Mode320, 23, 29, true, {224, 180, 8, 4}},
      {"top left", Mode640, 1, 1, false, {0, 6, 8, 2}},
      {"last column of Mode640", Mode640, 25, 80, true, {632, 196, 8, 4}},
      // Past the row's end after a character in the last column: drawn on
      // the last column rather than off the screen.
      {"pending past the last column", Mode320, 5, 41, false, {312, 38, 8, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    screen.SelectMode(c.mode);
    screen.PlaceCursor(c.row, c.column);
    screen.SetInsertMode(c.insert);
    EXPECT_EQ(CursorBox(screen), c.box);
  }
}

TEST(CanvasFrame, FirstFrameSendsEveryRowLitPixelsWhiteOthersBlackAllOpaque) {
  Screen screen;
  screen.SelectMode(Mode320);
  screen.FrameRectangle(0, 0, 319, 199);
  CanvasFrame frame;
  EXPECT_EQ(frame.Update(screen), (RowSpan{1, 25}));
  ASSERT_EQ(frame.width(), 320);
  for (const auto& [x, y] : {std::pair{0, 0}, {319, 0}, {0, 199}, {319, 199}, {160, 199}}) {
    SCOPED_TRACE(testing::Message() << "frame pixel " << x << "," << y);
    EXPECT_TRUE(Lit(frame, x, y));
  }
  for (const auto& [x, y] : {std::pair{1, 1}, {160, 100}, {318, 198}}) {
    SCOPED_TRACE(testing::Message() << "inside pixel " << x << "," << y);
    EXPECT_FALSE(Lit(frame, x, y));
  }
  const std::uint8_t* lit = PixelOf(frame, 0, 0);
  const std::uint8_t* dark = PixelOf(frame, 1, 1);
  EXPECT_EQ((std::array{lit[0], lit[1], lit[2], lit[3]}), (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
  EXPECT_EQ((std::array{dark[0], dark[1], dark[2], dark[3]}), (std::array<std::uint8_t, 4>{0, 0, 0, 255}));
}

TEST(CanvasFrame, EveryPixelMatchesTheScreen) {
  Screen screen;
  screen.SelectMode(Mode640);
  screen.SetCursor(3, 70);
  screen.Write("Ohm's law: 4.7k and a wrapped tail");
  screen.FrameRectangle(17, 5, 600, 190);
  CanvasFrame frame;
  frame.Update(screen);
  int mismatches = 0;
  for (int y = 0; y < Screen::kPixelHeight; ++y)
    for (int x = 0; x < screen.pixelWidth(); ++x) mismatches += Lit(frame, x, y) != screen.pixel(x, y);
  EXPECT_EQ(mismatches, 0);
}

TEST(CanvasFrame, SendsOnlyTheRowsThatChanged) {
  Screen screen;
  screen.SelectMode(Mode320);
  CanvasFrame frame;
  frame.Update(screen);
  // Nothing changed: nothing to draw.
  EXPECT_EQ(frame.Update(screen), std::nullopt);
  // The cursor moving is no change of the pixels.
  screen.SetCursor(10, 5);
  EXPECT_EQ(frame.Update(screen), std::nullopt);

  screen.SetCursor(7, 1);
  screen.Write("x");
  EXPECT_EQ(frame.Update(screen), (RowSpan{7, 7}));
  EXPECT_TRUE(frame.Update(screen) == std::nullopt);

  screen.SetCursor(3, 1);
  screen.Write("a");
  screen.SetCursor(12, 1);
  screen.Write("b");
  EXPECT_EQ(frame.Update(screen), (RowSpan{3, 12}));

  // A frame's pixels belong to the rows they cross.
  screen.FrameRectangle(0, 17, 100, 30);
  EXPECT_EQ(frame.Update(screen), (RowSpan{3, 4}));
}

TEST(CanvasFrame, ScrollingRedrawsTheScrollingRowsAndANewWidthEverything) {
  Screen screen;
  screen.SelectMode(Mode320);
  screen.SetCursor(1, 1);
  screen.Write("top");
  screen.SetCursor(24, 1);
  screen.Write("bottom");
  CanvasFrame frame;
  frame.Update(screen);
  screen.NewLine();
  EXPECT_EQ(frame.Update(screen), (RowSpan{1, 24}));
  EXPECT_TRUE(Lit(frame, 0, 0) == screen.pixel(0, 0));

  screen.SelectMode(Mode640);
  EXPECT_EQ(frame.Update(screen), (RowSpan{1, 25}));
  EXPECT_EQ(frame.width(), 640);
  // The text mode at the end is as wide as Mode640, and still a change.
  screen.SelectMode(ScreenMode::Text);
  EXPECT_EQ(frame.Update(screen), (RowSpan{1, 25}));
}
