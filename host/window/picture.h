// The screen's pixels drawn by the processor straight into the window's own
// pixels, at the window's size: the 4:3 picture of PictureRect, each pixel
// repeated by the whole factors of WholeFactors, then stretched smoothly by
// what is left, as a graphics card samples a texture. Any rectangle of it can
// be drawn again alone and comes out exactly as in a whole drawing, so that a
// typed key or a blink sends the window only the pixels it changed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/screen.h"
#include "host/window/geometry.h"

// Pixels to draw into, in any format of 1 to 4 bytes a pixel.
struct Canvas {
  std::uint8_t* pixels = nullptr;
  int pitch = 0;  // bytes from one row to the next
  int bytesPerPixel = 4;
  Size size;
  // The pixel value of each grey, from 0 (black) to 255 (white).
  std::array<std::uint32_t, 256> shades{};
};

class PictureScaler {
 public:
  // The picture of a screen with `pixels` in an output of `output` pixels.
  PictureScaler(Size pixels, Size output);

  Size pixels() const { return pixels_; }
  Size output() const { return output_; }

  // Draws the part of the output inside `area` (output pixels, clipped to the
  // output): the picture of `screen`, black around it. Each output pixel is
  // the linear mix of the four enlarged pixels around its centre, so the
  // centre of every screen pixel shows that pixel's own value.
  void Paint(const Screen& screen, PixelRect area, Canvas& canvas);

  // The output rectangle that shows `area` of the screen's pixels
  // (PictureArea); a cursor of that area covers exactly this.
  PixelRect AreaOf(PixelRect area) const;
  // Draws the cursor over `area` of the screen's pixels: each output pixel of
  // AreaOf(area) is the screen pixel nearest its centre, inverted, so that a
  // character under the cursor stays readable. Paint of the same rectangle
  // takes it away again.
  void PaintCursor(const Screen& screen, PixelRect area, Canvas& canvas) const;

  // The output rows whose pixels depend on the screen's pixel rows from
  // `top` up to `bottom` (not included), across the whole output: the band
  // to paint again when those rows change. Empty when none do.
  //   320x200 into 960x720, rows 0 to 8 -> (0,0 960x29): the first text row and
  //   the output row that mixes it with the next
  PixelRect RowsArea(int top, int bottom) const;

 private:
  // Where one output pixel (across or down) takes its value: the two nearest
  // screen pixels and the weight of the second, 0 to 256, which is also
  // `share` of a white 255.
  struct Tap {
    int first = 0;
    int second = 0;
    int weight = 0;
    int share = 0;
  };
  static std::vector<Tap> Taps(int pixels, int factor, int pictureLength);
  // A screen row's pixels mixed across: a grey for each output column from
  // `left` to `right`, or blank (all black, no greys).
  struct Line {
    int y = -1;
    bool blank = true;
    std::vector<std::uint8_t> greys;
  };
  // Screen row y's line, kept for the next output rows; the row `keep` (in
  // use beside it) stays kept too.
  const Line& Across(const Screen& screen, int y, int left, int right, int keep);

  Size pixels_, output_;
  PixelRect picture_;
  std::vector<Tap> across_, down_;  // for each column and row of the picture
  // The last two screen rows mixed across, reused by the output rows that
  // share them.
  std::array<Line, 2> lines_;
  std::vector<std::uint8_t> greys_;  // one output row, before it is stored
};
