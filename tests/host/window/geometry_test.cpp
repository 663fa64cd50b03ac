// Where the pixels land in the window: the 4:3 picture at every window
// shape, the whole factors, the first window size and the cursor's place.
#include "host/window/geometry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs tables of sizes and rectangles through the window's geometry functions and compares the
// integer results exactly. Several tests then check a property of the result as well, such as the
// aspect ratio or where pixel centres fall, so a mistyped row and a wrong formula both show up.
// The functions need no window: sizes go in as plain values, and the cursor's test sets up a
// Screen directly. This helper makes a failed rectangle readable in the messages.
std::string Describe(const PixelRect& r) {
  return "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height) + ")";
}

TEST(WindowGeometry, PictureIsTheLargestCentredFourByThree) {
  struct Row {
    const char* why;
    Size output;
    PixelRect picture;
  };
  // The tighter direction sets the scale. At 1280x720 the height allows 720 * 4 / 3 = 960 columns,
  // and the 320 left over become two bars of 160. At 963x720 the 3 spare columns give x = 3 / 2 =
  // 1, with 2 columns after the picture.
  const Row rows[] = {
      {"the first window on a 1280x1024 desktop", {960, 720}, {0, 0, 960, 720}},
      {"wider: black bars left and right", {1280, 720}, {160, 0, 960, 720}},
      {"full screen on a 1920x1080 desktop", {1920, 1080}, {240, 0, 1440, 1080}},
      {"taller: black bars above and below", {800, 800}, {0, 100, 800, 600}},
      {"maximised on a 1280x1024 desktop", {1280, 1024}, {0, 32, 1280, 960}},
      {"a high-density drawable twice the window", {1920, 1440}, {0, 0, 1920, 1440}},
      {"one pixel too wide: the odd pixel goes right", {1001, 750}, {0, 0, 1000, 750}},
      {"odd bars split with the extra pixel after", {963, 720}, {1, 0, 960, 720}},
      {"the smallest window", {320, 240}, {0, 0, 320, 240}},
      {"a degenerate output still has a picture", {0, 0}, {0, 0, 1, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    const PixelRect got = PictureRect(row.output);
    EXPECT_EQ(got, row.picture) << Describe(got);
    // 4:3 to the pixel, and centred.
    if (row.output.width > 1) {
      // One row too many or too few moves this difference by 4 and one column by 3, so the bound
      // allows a rounding of one pixel in either direction.
      EXPECT_LE(std::abs(got.width * 3 - got.height * 4), 4);
      // An odd number of spare columns cannot be halved, so the two bars may differ by one.
      EXPECT_LE(std::abs((row.output.width - got.width) - 2 * got.x), 1);
      EXPECT_LE(std::abs((row.output.height - got.height) - 2 * got.y), 1);
    }
  }
}

TEST(WindowGeometry, WholeFactorsLeaveAStretchBelowTwo) {
  struct Row {
    Size pixels;
    Size picture;
    Size factors;
  };
  // Each direction has its own factor, the quotient rounded down but at least 1: 1440 / 640 gives
  // 2 and 1080 / 200 gives 5. For 640 into 400 the quotient would be 0, which would leave nothing
  // to stretch.
  const Row rows[] = {
      {{320, 200}, {960, 720}, {3, 3}},
      {{640, 200}, {960, 720}, {1, 3}},
      {{640, 200}, {1440, 1080}, {2, 5}},
      {{320, 200}, {1920, 1440}, {6, 7}},
      {{640, 200}, {400, 300}, {1, 1}},  // smaller than the pixels: no repeat at all
      {{320, 200}, {320, 240}, {1, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.pixels.width) + " into " + std::to_string(row.picture.width) + "x" +
                 std::to_string(row.picture.height));
    const Size got = WholeFactors(row.pixels, row.picture);
    EXPECT_EQ(got, row.factors);
    const int enlargedWidth = row.pixels.width * got.width, enlargedHeight = row.pixels.height * got.height;
    // Where the factor was raised to 1 for a picture smaller than the pixels, the last step
    // shrinks instead of stretching, so the bound below is checked only when the enlarged width
    // fits.
    if (enlargedWidth <= row.picture.width) {
      // Rounding down a quotient of at least 1 loses less than half of it. The worst case is a
      // factor of 1: 640 into 960 leaves a stretch of 1.5.
      EXPECT_LT(row.picture.width, 2 * enlargedWidth);
    }
    if (enlargedHeight <= row.picture.height) {
      EXPECT_LT(row.picture.height, 2 * enlargedHeight);
    }
  }
}

TEST(WindowGeometry, FirstWindowFitsTheDesktop) {
  struct Row {
    Size desktop;
    Size window;
  };
  // The expected windows are whole multiples of 320x240 and, except on the 100x100 desktop,
  // smaller than the desktop both ways. On 1280x1024 the next multiple, 1280x960, would take the
  // full width, so 960x720 is expected.
  const Row rows[] = {
      {{1280, 1024}, {960, 720}}, {{1280, 994}, {960, 720}},   {{1920, 1080}, {1280, 960}},
      {{2560, 1440}, {1600, 1200}}, {{3840, 2160}, {2560, 1920}}, {{800, 600}, {640, 480}},
      {{640, 480}, {320, 240}},   {{100, 100}, {320, 240}},  // never below the smallest
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.desktop.width) + "x" + std::to_string(row.desktop.height));
    EXPECT_EQ(InitialWindowSize(row.desktop), row.window);
  }
}

TEST(WindowGeometry, CursorIsAnUnderlineOrAHalfBlockOfItsCell) {
  Screen screen;
  screen.SelectMode(Mode320);
  screen.SetCursor(20, 26);
  // Rows and columns count from 1 and cells are 8 pixels: x = 25 * 8 = 200, and the cell's top is
  // 19 * 8 = 152. The underline is its last two rows, from 158; insert mode takes the last four,
  // from 156.
  EXPECT_EQ(CursorPixels(screen), (PixelRect{200, 158, 8, 2}));
  screen.SetInsertMode(true);
  EXPECT_EQ(CursorPixels(screen), (PixelRect{200, 156, 8, 4}));
  // Pending past the last column: shown on the last column of its row.
  screen.SetInsertMode(false);
  screen.SetCursor(3, 40);
  screen.PutCharacter('x');
  // The case below means something only if the character left the column at 41. Unclamped, that
  // would put the cursor at x = 320, just outside the 320 pixels, instead of 312.
  ASSERT_EQ(screen.cursorColumn(), 41);
  EXPECT_EQ(CursorPixels(screen), (PixelRect{312, 22, 8, 2}));
}

TEST(WindowGeometry, AreaCoversTheCentresOfItsPixels) {
  struct Row {
    PixelRect area;
    Size pixels;
    PixelRect picture;
    PixelRect want;
  };
  // The first row scales by 3 across and 3.6 down. Its top edge, 158 * 3.6 = 568.8, becomes 569
  // and its bottom edge is 160 * 3.6 = 576, which gives 7 rows. In the last row the picture's own
  // offset of 100 is added after scaling: 198 * 3 + 100 = 694.
  const Row rows[] = {
      {{200, 158, 8, 2}, {320, 200}, {0, 0, 960, 720}, {600, 569, 24, 7}},
      {{0, 0, 640, 200}, {640, 200}, {160, 0, 960, 720}, {160, 0, 960, 720}},
      {{632, 198, 8, 2}, {640, 200}, {0, 100, 800, 600}, {790, 694, 10, 6}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Describe(row.area) + " in " + Describe(row.picture));
    const PixelRect got = PictureArea(row.area, row.pixels, row.picture);
    EXPECT_EQ(got, row.want) << Describe(got);
    // The centre of each pixel of the area, in the picture, falls inside.
    const double scaleX = static_cast<double>(row.picture.width) / row.pixels.width;
    const double scaleY = static_cast<double>(row.picture.height) / row.pixels.height;
    // For x = 200 in the first row the centre is 200.5 * 3 = 601.5, so output column 601 must lie
    // in 600 to 623.
    for (int x = row.area.x; x < row.area.x + row.area.width; ++x) {
      const int at = static_cast<int>(row.picture.x + (x + 0.5) * scaleX);
      EXPECT_TRUE(at >= got.x && at < got.x + got.width) << "x " << x;
    }
    for (int y = row.area.y; y < row.area.y + row.area.height; ++y) {
      const int at = static_cast<int>(row.picture.y + (y + 0.5) * scaleY);
      EXPECT_TRUE(at >= got.y && at < got.y + got.height) << "y " << y;
    }
  }
}

}  // namespace
