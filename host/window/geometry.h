// Where the screen's pixels land in the window: the 4:3 picture centred on
// black, the whole-number enlargement done before the smooth one, the
// window's first size and the cursor's rectangle. Plain arithmetic, no SDL.
#pragma once

#include "console/screen.h"

// A rectangle in pixels: of the window's drawable area, or of the screen's
// pixels, as each function says.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const Size&, const Size&) = default;
};

// The largest 4:3 rectangle that fits in an output of the given size,
// centred in it (the rest is black). Sizes below 1 count as 1; the picture
// is never smaller than 1x1.
//   960x720 -> (0,0 960x720)    1280x720 -> (160,0 960x720)
//   800x800 -> (0,100 800x600)  1001x750 -> (0,0 1000x750)
PixelRect PictureRect(Size output);

// How many times each of the screen's pixels is repeated across and down
// before the picture is stretched smoothly to `picture`: the largest whole
// factors that do not overshoot it, at least 1. The smooth stretch that is
// left is then below 2 in each direction, too little to blur an edge or to
// show a doubled row.
//   320x200 into 960x720 -> 3x3 (then 960x600 is stretched to 960x720)
//   640x200 into 960x720 -> 1x3
//   640x200 into 400x300 -> 1x1 (a window smaller than the pixels)
Size WholeFactors(Size pixels, Size picture);

// The window's first size on a desktop whose usable area is `desktop`:
// the largest whole multiple of 320x240 that fills at most nine tenths of it
// each way (title bar and panels need the rest), never below 320x240.
//   1280x1024 -> 960x720    1920x1080 -> 1280x960    800x600 -> 640x480
Size InitialWindowSize(Size desktop);

// The cursor of `screen` in its pixels (the window inverts them): the bottom
// two pixel rows of the cursor's cell in overwrite mode, its bottom half in
// insert mode, as the PC's two cursor shapes. A cursor pending past the last column is shown on
// the last column of its row.
//   Mode320, cursor (20,26), overwrite -> (200,158 8x2)
//   Mode320, cursor (20,26), insert    -> (200,156 8x4)
PixelRect CursorPixels(const Screen& screen);

// Where a rectangle of the screen's pixels lands in the picture: its edges
// scaled and rounded, so that the centre of every pixel inside the rectangle
// lands inside the result.
//   pixels 320x200, picture (0,0 960x720), (200,158 8x2) -> (600,569 24x7)
PixelRect PictureArea(PixelRect area, Size pixels, PixelRect picture);
