#include "host/headless/screenshot.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tests/run_binary.h"

namespace {

struct Pixel {
  int x;
  int y;
};

// A frame round the whole mode and some text, so that both frame pixels and
// glyph pixels have to land in the image.
Screen FramedScreen(ScreenMode mode) {
  Screen screen;
  screen.SelectMode(mode);
  screen.FrameRectangle(0, 0, screen.pixelWidth() - 1, Screen::kPixelHeight - 1);
  screen.SetCursor(3, 2);
  screen.Write("Ohm's law: 4.7k");
  return screen;
}

// The PBM's bits in reading order, after checking the header and the lines.
std::string PbmBits(const std::string& pbm, const std::string& header) {
  EXPECT_EQ(pbm.substr(0, header.size()), header);
  std::istringstream lines(pbm.substr(header.size()));
  std::string bits;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 70u);
    EXPECT_EQ(line.find_first_not_of("01"), std::string::npos) << line;
    bits += line;
  }
  return bits;
}

// The PNG read back as 8-bit grey, one byte a pixel; empty when unreadable.
std::vector<std::uint8_t> ReadPng(const std::string& path, png_uint_32& width, png_uint_32& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_GRAY;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  width = image.width;
  height = image.height;
  return pixels;
}

}  // namespace

TEST(PlainPbm, HeaderAndBitsFollowThePixels) {
  struct Case {
    ScreenMode mode;
    std::string header;
  };
  const Case cases[] = {{Mode320, "P1\n320 200\n"}, {Mode640, "P1\n640 200\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    const Screen screen = FramedScreen(c.mode);
    const int width = screen.pixelWidth();
    const std::string bits = PbmBits(PlainPbm(screen), c.header);
    ASSERT_EQ(bits.size(), static_cast<std::size_t>(width) * Screen::kPixelHeight);
    auto bit = [&](Pixel p) { return bits[static_cast<std::size_t>(p.y) * width + p.x]; };

    // 1 is a lit pixel: the frame's corners, and nothing just inside them.
    for (Pixel corner : {Pixel{0, 0}, Pixel{width - 1, 0}, Pixel{0, 199}, Pixel{width - 1, 199}}) {
      SCOPED_TRACE(testing::Message() << "corner " << corner.x << "," << corner.y);
      EXPECT_EQ(bit(corner), '1');
    }
    for (Pixel inside : {Pixel{1, 1}, Pixel{width - 2, 1}, Pixel{1, 198}, Pixel{width - 2, 198}}) {
      SCOPED_TRACE(testing::Message() << "inside " << inside.x << "," << inside.y);
      EXPECT_EQ(bit(inside), '0');
    }
    for (int y = 0; y < Screen::kPixelHeight; ++y)
      for (int x = 0; x < width; ++x)
        if (bit({x, y}) != (screen.pixel(x, y) ? '1' : '0')) FAIL() << "pixel " << x << "," << y;
  }
}

// Each pixel row starts a line, so a reader can count rows by the 640 or 320
// digits without looking for a row end inside a line.
TEST(PlainPbm, EachPixelRowStartsAFreshLine) {
  const std::string pbm = PlainPbm(FramedScreen(Mode320));
  std::istringstream lines(pbm);
  std::string line;
  std::getline(lines, line);
  std::getline(lines, line);
  int digits = 0;
  int rows = 0;
  while (std::getline(lines, line)) {
    digits += static_cast<int>(line.size());
    if (digits % 320 == 0) ++rows;
    ASSERT_LE(digits, (rows + 1) * 320) << "a line runs into the next pixel row";
  }
  EXPECT_EQ(rows, 200);
  EXPECT_EQ(pbm.back(), '\n');
}

TEST(WriteScreenshot, ThePbmFileHoldsThePlainText) {
  const Screen screen = FramedScreen(Mode640);
  const TemporaryFolder folder;
  const std::string path = folder.File("shot.pbm");
  std::string error;
  ASSERT_TRUE(WriteScreenshot(screen, path, error)) << error;
  EXPECT_EQ(ReadWholeFile(path), PlainPbm(screen));
}

TEST(WriteScreenshot, ThePngReadsBackAsTheSamePixels) {
  for (ScreenMode mode : {Mode320, Mode640}) {
    const Screen screen = FramedScreen(mode);
    SCOPED_TRACE(screen.pixelWidth());
    const TemporaryFolder folder;
    const std::string path = folder.File("shot.png");
    std::string error;
    ASSERT_TRUE(WriteScreenshot(screen, path, error)) << error;

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    const std::vector<std::uint8_t> pixels = ReadPng(path, width, height);
    ASSERT_FALSE(pixels.empty()) << "libpng could not read " << path;
    ASSERT_EQ(width, static_cast<png_uint_32>(screen.pixelWidth()));
    ASSERT_EQ(height, 200u);
    // White is lit, black the background.
    for (int y = 0; y < Screen::kPixelHeight; ++y)
      for (int x = 0; x < screen.pixelWidth(); ++x)
        if (pixels[static_cast<std::size_t>(y) * width + x] != (screen.pixel(x, y) ? 255 : 0))
          FAIL() << "pixel " << x << "," << y;
  }
}

TEST(WriteScreenshot, RefusesOtherEndingsAndUnwritablePaths) {
  const TemporaryFolder folder;
  const std::string directory = folder.path() + "/";
  const std::string directoryNamedPng = directory + "folder.png";
  ASSERT_EQ(mkdir(directoryNamedPng.c_str(), 0755), 0);
  // Opens fine and then fails on writing, as a full disk does.
  const std::string fullPng = directory + "full.png";
  const std::string fullPbm = directory + "full.pbm";
  ASSERT_EQ(symlink("/dev/full", fullPng.c_str()), 0);
  ASSERT_EQ(symlink("/dev/full", fullPbm.c_str()), 0);
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {directory + "shot.jpg", "must end in .png or .pbm"},
      {directory + "shot.PNG", "must end in .png or .pbm"},  // the ending is matched exactly
      {directory + "shot.png.txt", "must end in .png or .pbm"},
      {directory + "png", "must end in .png or .pbm"},
      {directory + "missing/shot.png", "cannot write " + directory + "missing/shot.png"},
      {directory + "missing/shot.pbm", "cannot write " + directory + "missing/shot.pbm"},
      {directoryNamedPng, "cannot write " + directoryNamedPng},
      {fullPng, "cannot write " + fullPng},
      {fullPbm, "cannot write " + fullPbm},
  };
  const Screen screen = FramedScreen(Mode320);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_FALSE(WriteScreenshot(screen, c.path, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // A refused ending does not leave a file behind.
  struct stat status {};
  EXPECT_NE(stat((directory + "shot.jpg").c_str(), &status), 0);
}
