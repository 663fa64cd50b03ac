#include "host/window/picture.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kFull = 256;  // a weight of one whole pixel

void Store(Canvas& canvas, int x, int y, const std::uint8_t* greys, int count) {
  std::uint8_t* out = canvas.pixels + static_cast<std::ptrdiff_t>(y) * canvas.pitch +
                      static_cast<std::ptrdiff_t>(x) * canvas.bytesPerPixel;
  switch (canvas.bytesPerPixel) {
    case 4:
      for (int i = 0; i < count; ++i, out += 4) std::memcpy(out, &canvas.shades[greys[i]], 4);
      break;
    case 2:
      for (int i = 0; i < count; ++i, out += 2) {
        const auto value = static_cast<std::uint16_t>(canvas.shades[greys[i]]);
        std::memcpy(out, &value, 2);
      }
      break;
    default:  // the low bytes of the value, in memory order, as SDL keeps them
      for (int i = 0; i < count; ++i, out += canvas.bytesPerPixel)
        for (int byte = 0; byte < canvas.bytesPerPixel; ++byte)
          out[byte] = static_cast<std::uint8_t>(canvas.shades[greys[i]] >> (8 * byte));
      break;
  }
}

PixelRect Clipped(PixelRect area, Size output) {
  const int left = std::max(0, area.x), top = std::max(0, area.y);
  const int right = std::min(output.width, area.x + area.width);
  const int bottom = std::min(output.height, area.y + area.height);
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace

PictureScaler::PictureScaler(Size pixels, Size output)
    : pixels_(pixels), output_(output), picture_(PictureRect(output)) {
  const Size factors = WholeFactors(pixels, {picture_.width, picture_.height});
  across_ = Taps(pixels.width, factors.width, picture_.width);
  down_ = Taps(pixels.height, factors.height, picture_.height);
}

// Output pixel o of a picture `length` long samples the enlarged pixels at
// (o + 1/2) * enlarged / length - 1/2, as a texture is sampled at its texel
// centres, in 256ths; past either end the edge pixel stands alone.
std::vector<PictureScaler::Tap> PictureScaler::Taps(int pixels, int factor, int length) {
  const long long enlarged = static_cast<long long>(pixels) * factor;
  std::vector<Tap> taps(static_cast<std::size_t>(length));
  for (int o = 0; o < length; ++o) {
    const long long at = std::max(0LL, (2LL * o + 1) * enlarged * (kFull / 2) / length - kFull / 2);
    long long first = at / kFull;
    int weight = static_cast<int>(at % kFull);
    if (first >= enlarged - 1) {
      first = enlarged - 1;
      weight = 0;
    }
    Tap& tap = taps[static_cast<std::size_t>(o)];
    tap.first = static_cast<int>(first / factor);
    tap.second = static_cast<int>((first + (weight > 0 ? 1 : 0)) / factor);
    tap.weight = tap.first == tap.second ? 0 : weight;
  }
  return taps;
}

const std::vector<std::uint16_t>& PictureScaler::Across(const Screen& screen, int y, int left, int right,
                                                       int keep) {
  for (Line& line : lines_)
    if (line.y == y) return line.values;
  // Rows come in order: the lower one is left behind first.
  Line& line = lines_[0].y == keep || (lines_[1].y != keep && lines_[1].y < lines_[0].y) ? lines_[1] : lines_[0];
  line.y = y;
  line.values.assign(static_cast<std::size_t>(right - left), 0);
  std::array<std::uint8_t, Screen::kCellPixels * 80> lit{};
  bool any = false;
  for (int byteColumn = 0; byteColumn < screen.columns(); ++byteColumn) {
    const std::uint8_t bits = screen.pixelByte(byteColumn, y);
    any = any || bits != 0;
    for (int bit = 0; bit < 8; ++bit) lit[static_cast<std::size_t>(byteColumn * 8 + bit)] = (bits >> (7 - bit)) & 1;
  }
  if (!any) return line.values;  // a blank row is black all across
  for (int x = left; x < right; ++x) {
    const Tap& tap = across_[static_cast<std::size_t>(x - picture_.x)];
    line.values[static_cast<std::size_t>(x - left)] =
        static_cast<std::uint16_t>(lit[static_cast<std::size_t>(tap.first)] * (kFull - tap.weight) +
                                   lit[static_cast<std::size_t>(tap.second)] * tap.weight);
  }
  return line.values;
}

void PictureScaler::Paint(const Screen& screen, PixelRect area, Canvas& canvas) {
  area = Clipped(area, output_);
  if (area.width == 0) return;
  for (Line& line : lines_) line.y = -1;  // made for another area or screen
  greys_.assign(static_cast<std::size_t>(area.width), 0);
  // The columns of the area that the picture covers.
  const int left = std::max(area.x, picture_.x);
  const int right = std::min(area.x + area.width, picture_.x + picture_.width);
  for (int y = area.y; y < area.y + area.height; ++y) {
    std::fill(greys_.begin(), greys_.end(), 0);
    if (y >= picture_.y && y < picture_.y + picture_.height && left < right) {
      const Tap& tap = down_[static_cast<std::size_t>(y - picture_.y)];
      const std::vector<std::uint16_t>& upper = Across(screen, tap.first, left, right, -1);
      const std::vector<std::uint16_t>* lower =
          tap.weight > 0 ? &Across(screen, tap.second, left, right, tap.first) : nullptr;
      std::uint8_t* out = greys_.data() + (left - area.x);
      for (int i = 0; i < right - left; ++i) {
        const int mixed = lower == nullptr ? upper[static_cast<std::size_t>(i)] * kFull
                                           : upper[static_cast<std::size_t>(i)] * (kFull - tap.weight) +
                                                 (*lower)[static_cast<std::size_t>(i)] * tap.weight;
        out[i] = static_cast<std::uint8_t>((mixed * 255 + kFull * kFull / 2) / (kFull * kFull));
      }
    }
    Store(canvas, area.x, y, greys_.data(), area.width);
  }
}

PixelRect PictureScaler::AreaOf(PixelRect area) const {
  return Clipped(PictureArea(area, pixels_, picture_), output_);
}

void PictureScaler::PaintCursor(const Screen& screen, PixelRect area, Canvas& canvas) const {
  const PixelRect out = AreaOf(area);
  std::vector<std::uint8_t> greys(static_cast<std::size_t>(out.width));
  for (int y = out.y; y < out.y + out.height; ++y) {
    // The screen pixel nearest the centre, kept inside the cursor's own.
    const int down = static_cast<int>((2LL * (y - picture_.y) + 1) * pixels_.height / (2LL * picture_.height));
    const int sourceY = std::clamp(down, area.y, area.y + area.height - 1);
    for (int x = out.x; x < out.x + out.width; ++x) {
      const int across = static_cast<int>((2LL * (x - picture_.x) + 1) * pixels_.width / (2LL * picture_.width));
      const int sourceX = std::clamp(across, area.x, area.x + area.width - 1);
      greys[static_cast<std::size_t>(x - out.x)] = screen.pixel(sourceX, sourceY) ? 0 : 255;
    }
    Store(canvas, out.x, y, greys.data(), out.width);
  }
}

PixelRect PictureScaler::RowsArea(int top, int bottom) const {
  int first = -1, last = -1;
  for (int y = 0; y < picture_.height; ++y) {
    const Tap& tap = down_[static_cast<std::size_t>(y)];
    const bool shows = (tap.first >= top && tap.first < bottom) || (tap.second >= top && tap.second < bottom);
    if (!shows) continue;
    if (first < 0) first = y;
    last = y;
  }
  if (first < 0) return {};
  return {0, picture_.y + first, output_.width, last - first + 1};
}
