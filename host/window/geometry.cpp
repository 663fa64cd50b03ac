/*
 * Works out integer rectangles in two spaces, the screen's pixels and the window's output, without
 * keeping any state. PictureRect fixes where the picture lies, and PictureArea uses such a
 * rectangle to carry an area of screen pixels, like the one CursorPixels gives, into the output.
 * Sizes that serve as divisors are raised to at least 1 in WholeFactors, while PictureArea needs
 * `pixels` to be non-zero already.
 */
#include "host/window/geometry.h"

#include <algorithm>

namespace {

// The display the pixels were made for was 4:3 whatever its mode.
constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;
constexpr Size kWindowStep{320, 240};

// a * b / c rounded to the nearest whole number, for non-negative values.
int ScaledRounded(int a, int b, int c) { return static_cast<int>((2LL * a * b + c) / (2LL * c)); }

}  // namespace

PixelRect PictureRect(Size output) {
  const int width = std::max(1, output.width);
  const int height = std::max(1, output.height);
  PixelRect picture;
  // Compares the two ratios by cross-multiplying, so nothing is rounded: for 1280x720, 3840 >
  // 2880, so the height limits the picture and the width becomes 720 * 4 / 3 = 960.
  if (static_cast<long long>(width) * kAspectHeight > static_cast<long long>(height) * kAspectWidth) {
    picture.height = height;
    picture.width = std::max(1, height * kAspectWidth / kAspectHeight);
  } else {
    picture.width = width;
    picture.height = std::max(1, width * kAspectHeight / kAspectWidth);
  }
  picture.x = (width - picture.width) / 2;
  picture.y = (height - picture.height) / 2;
  return picture;
}

Size WholeFactors(Size pixels, Size picture) {
  return {std::max(1, picture.width / std::max(1, pixels.width)),
          std::max(1, picture.height / std::max(1, pixels.height))};
}

Size InitialWindowSize(Size desktop) {
  // 1920x1080 gives 5 across and 4 down; the smaller one wins, so the window is 1280x960.
  const int across = desktop.width * 9 / (10 * kWindowStep.width);
  const int down = desktop.height * 9 / (10 * kWindowStep.height);
  const int factor = std::max(1, std::min(across, down));
  return {kWindowStep.width * factor, kWindowStep.height * factor};
}

PixelRect CursorPixels(const Screen& screen) {
  constexpr int kUnderlineRows = 2;
  constexpr int kBlockRows = Screen::kCellPixels / 2;
  const int column = std::min(screen.cursorColumn(), screen.columns());
  const int rows = screen.insertMode() ? kBlockRows : kUnderlineRows;
  // Rows and columns count from 1, so row * kCellPixels is already the cell's bottom edge.
  return {(column - 1) * Screen::kCellPixels, screen.cursorRow() * Screen::kCellPixels - rows, Screen::kCellPixels,
          rows};
}

PixelRect PictureArea(PixelRect area, Size pixels, PixelRect picture) {
  // Both edges are scaled, never the width itself, so areas that touch on the screen still touch
  // in the picture.
  const int left = picture.x + ScaledRounded(area.x, picture.width, pixels.width);
  const int right = picture.x + ScaledRounded(area.x + area.width, picture.width, pixels.width);
  const int top = picture.y + ScaledRounded(area.y, picture.height, pixels.height);
  const int bottom = picture.y + ScaledRounded(area.y + area.height, picture.height, pixels.height);
  return {left, top, right - left, bottom - top};
}
