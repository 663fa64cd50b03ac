// The window's picture as the processor draws it: every screen pixel's
// centre shows that pixel, black around the picture, in every pixel size;
// a band of rows, a cursor and the cursor taken away again, each drawn alone,
// leave exactly what a whole drawing leaves.
#include "host/window/picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Pixels of `bytesPerPixel` bytes whose value is the grey itself.
struct TestCanvas {
  TestCanvas(Size size, int bytesPerPixel)
      : memory(static_cast<std::size_t>(size.width) * size.height * bytesPerPixel, 0x5A) {
    canvas.pixels = memory.data();
    canvas.pitch = size.width * bytesPerPixel;
    canvas.bytesPerPixel = bytesPerPixel;
    canvas.size = size;
    for (int grey = 0; grey < 256; ++grey)
      canvas.shades[static_cast<std::size_t>(grey)] = static_cast<std::uint32_t>(grey);
  }
  int Grey(int x, int y) const {
    return memory[static_cast<std::size_t>(y) * canvas.pitch + static_cast<std::size_t>(x) * canvas.bytesPerPixel];
  }
  std::vector<std::uint8_t> memory;
  Canvas canvas;
};

// Glyphs on the first, a middle and the last row and a frame: neighbouring
// pixels that differ, edges of the screen included.
Screen Sample(ScreenMode mode) {
  Screen screen;
  screen.SelectMode(mode);
  const std::string line(static_cast<std::size_t>(screen.columns()), 'W');
  screen.SetCursor(1, 1);
  screen.WriteCharacters(line);
  screen.SetCursor(12, 3);
  screen.Write("Resistor 4.7k +-5% |#|");
  screen.SetCursor(25, 1);
  screen.WriteCharacters(line);
  screen.FrameRectangle(3, 100, screen.pixelWidth() - 4, 130);
  return screen;
}

struct Shape {
  ScreenMode mode;
  Size output;
};
const Shape kShapes[] = {
    {Mode320, {960, 720}},   // whole factors only across; 600 rows stretched to 720
    {Mode320, {1000, 500}},  // wider than 4:3: black left and right
    {Mode320, {500, 700}},   // taller than 4:3: black above and below
    {Mode640, {1280, 1024}},
    {Mode640, {666, 500}},   // no whole factor across: the stretch alone
    {Mode320, {320, 240}},   // the smallest window
};

std::string Describe(const Shape& shape, int bytesPerPixel = 4) {
  return std::string(shape.mode == Mode320 ? "Mode320" : "Mode640") + " into " + std::to_string(shape.output.width) +
         "x" + std::to_string(shape.output.height) + ", " + std::to_string(bytesPerPixel) + " bytes a pixel";
}

TEST(WindowPicture, EveryPixelsCentreShowsItAndTheRestIsBlack) {
  for (const Shape& shape : kShapes)
    for (const int bytesPerPixel : {4, 3, 2}) {
      SCOPED_TRACE(Describe(shape, bytesPerPixel));
      const Screen screen = Sample(shape.mode);
      const Size pixels{screen.pixelWidth(), Screen::kPixelHeight};
      TestCanvas out(shape.output, bytesPerPixel);
      PictureScaler scaler(pixels, shape.output);
      scaler.Paint(screen, {0, 0, shape.output.width, shape.output.height}, out.canvas);
      const PixelRect picture = PictureRect(shape.output);
      int wrong = 0;
      for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
          const int at = picture.x + static_cast<int>((x + 0.5) * picture.width / pixels.width);
          const int down = picture.y + static_cast<int>((y + 0.5) * picture.height / pixels.height);
          if ((out.Grey(at, down) >= 128) != screen.pixel(x, y) && wrong++ < 3)
            ADD_FAILURE() << "(" << x << "," << y << ") shows grey " << out.Grey(at, down);
        }
      for (int y = 0; y < shape.output.height; ++y)
        for (int x = 0; x < shape.output.width; ++x) {
          const bool inside = x >= picture.x && x < picture.x + picture.width && y >= picture.y &&
                              y < picture.y + picture.height;
          if (!inside && out.Grey(x, y) != 0 && wrong++ < 3) ADD_FAILURE() << "(" << x << "," << y << ") is not black";
        }
      EXPECT_EQ(wrong, 0);
    }
}

TEST(WindowPicture, ABandOrACursorDrawnAloneLeavesWhatAWholeDrawingLeaves) {
  struct Change {
    const char* why;
    int row, column;
  };
  const Change changes[] = {
      {"the first row", 1, 5},
      {"a middle row", 13, 20},
      {"the last row, which never scrolls", 25, 2},
  };
  for (const Shape& shape : kShapes)
    for (const Change& change : changes) {
      SCOPED_TRACE(Describe(shape) + ", " + change.why);
      const Screen before = Sample(shape.mode);
      Screen after = before;
      after.SetCursor(change.row, change.column);
      after.Write("Q.");
      after.SetCursor(change.row, change.column + 1);
      const Size pixels{after.pixelWidth(), Screen::kPixelHeight};
      const PixelRect whole{0, 0, shape.output.width, shape.output.height};
      PictureScaler scaler(pixels, shape.output);
      TestCanvas expected(shape.output, 4);
      scaler.Paint(after, whole, expected.canvas);

      TestCanvas band(shape.output, 4);
      scaler.Paint(before, whole, band.canvas);
      const int top = (change.row - 1) * Screen::kCellPixels;
      scaler.Paint(after, scaler.RowsArea(top, top + Screen::kCellPixels), band.canvas);
      EXPECT_EQ(band.memory, expected.memory) << "the band of the changed row";

      // The cursor changes nothing outside its rectangle, which lies in its
      // cell; drawing its rectangle again takes it away.
      const PixelRect under = CursorPixels(after);
      const PixelRect cursor = scaler.AreaOf(under);
      const PixelRect cell = scaler.AreaOf({under.x, (change.row - 1) * Screen::kCellPixels, Screen::kCellPixels,
                                            Screen::kCellPixels});
      ASSERT_GT(cursor.width * cursor.height, 0);
      EXPECT_TRUE(cursor.x >= cell.x && cursor.y >= cell.y && cursor.x + cursor.width <= cell.x + cell.width &&
                  cursor.y + cursor.height <= cell.y + cell.height);
      scaler.PaintCursor(after, under, band.canvas);
      int inverted = 0, strays = 0;
      for (int y = 0; y < shape.output.height; ++y)
        for (int x = 0; x < shape.output.width; ++x) {
          const bool inside = x >= cursor.x && x < cursor.x + cursor.width && y >= cursor.y &&
                              y < cursor.y + cursor.height;
          const bool changed = band.Grey(x, y) != expected.Grey(x, y);
          strays += changed && !inside;
          inverted += inside && (band.Grey(x, y) >= 128) != (expected.Grey(x, y) >= 128);
        }
      EXPECT_EQ(strays, 0) << "pixels outside the cursor changed";
      EXPECT_GT(inverted, cursor.width * cursor.height / 2) << "the cursor does not invert what is under it";
      scaler.Paint(after, cursor, band.canvas);
      EXPECT_EQ(band.memory, expected.memory) << "the cursor taken away";
    }
}

TEST(WindowPicture, RowsAreaIsTheBandOfOutputRowsThatShowThem) {
  struct Row {
    Size output;
    int top, bottom;
    PixelRect band;
  };
  const Row rows[] = {
      {{960, 720}, 0, 8, {0, 0, 960, 29}},
      {{960, 720}, 192, 200, {0, 691, 960, 29}},
      {{1000, 500}, 0, 200, {0, 0, 1000, 500}},
      {{500, 700}, 0, 8, {0, 162, 500, 16}},  // below the black band above the picture
      {{960, 720}, 200, 208, {}},             // below the screen: none
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.output.width) + "x" + std::to_string(row.output.height) + " rows " +
                 std::to_string(row.top) + "-" + std::to_string(row.bottom));
    EXPECT_EQ(PictureScaler({320, 200}, row.output).RowsArea(row.top, row.bottom), row.band);
  }
}

}  // namespace
