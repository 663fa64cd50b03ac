// What drawing the window's picture costs the processor: a whole frame (a
// new page, a new size) at the first window's size and at a 4K display, the
// band of one changed text row (a typed key), and the cursor's blink.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "host/window/picture.h"

namespace {

Screen Page() {
  Screen screen;
  screen.SelectMode(Mode320);
  for (int row = 2; row <= 24; row += 2) {
    screen.SetCursor(row, 3);
    screen.Write("Resistor colour code: 4.7 kOhm +-5%");
  }
  screen.FrameRectangle(4, 4, 315, 195);
  return screen;
}

struct Target {
  explicit Target(Size size) : memory(static_cast<std::size_t>(size.width) * size.height * 4) {
    canvas.pixels = memory.data();
    canvas.pitch = size.width * 4;
    canvas.size = size;
    for (int grey = 0; grey < 256; ++grey) canvas.shades[static_cast<std::size_t>(grey)] = grey * 0x010101u;
  }
  std::vector<std::uint8_t> memory;
  Canvas canvas;
};

void WholeFrame(benchmark::State& state) {
  const Size output{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  const Screen screen = Page();
  Target target(output);
  PictureScaler scaler({screen.pixelWidth(), Screen::kPixelHeight}, output);
  for (auto _ : state) {
    scaler.Paint(screen, {0, 0, output.width, output.height}, target.canvas);
    benchmark::DoNotOptimize(target.memory.data());
  }
}
BENCHMARK(WholeFrame)->Args({960, 720})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

void TypedKeyBand(benchmark::State& state) {
  const Size output{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  const Screen screen = Page();
  Target target(output);
  PictureScaler scaler({screen.pixelWidth(), Screen::kPixelHeight}, output);
  const int top = 11 * Screen::kCellPixels;
  const PixelRect band = scaler.RowsArea(top, top + Screen::kCellPixels);
  for (auto _ : state) {
    scaler.Paint(screen, band, target.canvas);
    benchmark::DoNotOptimize(target.memory.data());
  }
}
BENCHMARK(TypedKeyBand)->Args({960, 720})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

void Blink(benchmark::State& state) {
  const Size output{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  Screen screen = Page();
  screen.PlaceCursor(12, 20);
  Target target(output);
  PictureScaler scaler({screen.pixelWidth(), Screen::kPixelHeight}, output);
  const PixelRect under = CursorPixels(screen);
  bool lit = false;
  for (auto _ : state) {
    lit = !lit;
    if (lit)
      scaler.PaintCursor(screen, under, target.canvas);
    else
      scaler.Paint(screen, scaler.AreaOf(under), target.canvas);
    benchmark::DoNotOptimize(target.memory.data());
  }
}
BENCHMARK(Blink)->Args({960, 720})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
