// The least a WebAssembly page can do that our page does too: start, fill
// a 640x200 RGBA frame in its memory and put it on a canvas, once. The web
// page benchmark measures our page beside it (bench/web_page_bench.mjs).
#include <emscripten.h>
#include <stdint.h>

enum { kWidth = 640, kHeight = 200 };
static uint8_t frame[kWidth * kHeight * 4];

// clang-format off
EM_JS(void, show_frame, (const uint8_t* rgba, int width, int height), {
  const canvas = document.getElementById('screen');
  const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
  canvas.getContext('2d', { alpha: false }).putImageData(image, 0, 0);
  window.firstFrameMs = performance.now();
});
// clang-format on

int main(void) {
  // A frame around the screen, as a page's title box would have.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* pixel = frame + (y * kWidth + x) * 4;
      const uint8_t level = (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1) ? 255 : 0;
      pixel[0] = pixel[1] = pixel[2] = level;
      pixel[3] = 255;
    }
  }
  show_frame(frame, kWidth, kHeight);
  return 0;
}
