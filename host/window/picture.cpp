#include "host/window/picture.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kFull = 256;  // a weight of one whole pixel

// Greys as pixel values of the canvas. Where each grey is the one before
// plus a step (every 32-bit format of greys), the values are worked out
// rather than looked up, which the compiler does many at a time.
void Store(Canvas& canvas, int x, int y, const std::uint8_t* greys, int count) {
  std::uint8_t* out = canvas.pixels + static_cast<std::ptrdiff_t>(y) * canvas.pitch +
                      static_cast<std::ptrdiff_t>(x) * canvas.bytesPerPixel;
  const std::uint32_t base = canvas.shades[0], step = canvas.shades[1] - canvas.shades[0];
  const bool linear = canvas.shades[255] == base + 255 * step;
  switch (canvas.bytesPerPixel) {
    case 4:
      if (linear) {
        auto* pixels = reinterpret_cast<std::uint32_t*>(out);
        for (int i = 0; i < count; ++i) pixels[i] = base + greys[i] * step;
      } else {
        for (int i = 0; i < count; ++i, out += 4) std::memcpy(out, &canvas.shades[greys[i]], 4);
      }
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
    tap.share = (255 * tap.weight + kFull / 2) / kFull;
  }
  return taps;
}

const PictureScaler::Line& PictureScaler::Across(const Screen& screen, int y, int left, int right, int keep) {
  for (Line& line : lines_)
    if (line.y == y) return line;
  // Rows come in order: the lower one is left behind first.
  Line& line = lines_[0].y == keep || (lines_[1].y != keep && lines_[1].y < lines_[0].y) ? lines_[1] : lines_[0];
  line.y = y;
  line.blank = true;
  for (int byteColumn = 0; byteColumn < screen.columns() && line.blank; ++byteColumn)
    line.blank = screen.pixelByte(byteColumn, y) == 0;
  if (line.blank) return line;  // black all across
  std::array<std::uint8_t, Screen::kMaxPixelWidth> lit{};
  for (int byteColumn = 0; byteColumn < screen.columns(); ++byteColumn) {
    const std::uint8_t bits = screen.pixelByte(byteColumn, y);
    for (int bit = 0; bit < 8; ++bit) lit[static_cast<std::size_t>(byteColumn * 8 + bit)] = (bits >> (7 - bit)) & 1;
  }
  line.greys.resize(static_cast<std::size_t>(right - left));
  for (int x = left; x < right; ++x) {
    const Tap& tap = across_[static_cast<std::size_t>(x - picture_.x)];
    const int first = lit[static_cast<std::size_t>(tap.first)], second = lit[static_cast<std::size_t>(tap.second)];
    line.greys[static_cast<std::size_t>(x - left)] =
        static_cast<std::uint8_t>(first * (255 - tap.share) + second * tap.share);
  }
  return line;
}

void PictureScaler::Paint(const Screen& screen, PixelRect area, Canvas& canvas) {
  area = Clipped(area, output_);
  if (area.width == 0) return;
  for (Line& line : lines_) line.y = -1;  // made for another area or screen
  greys_.assign(static_cast<std::size_t>(area.width), 0);
  // The columns of the area that the picture covers.
  const int left = std::max(area.x, picture_.x);
  const int right = std::min(area.x + area.width, picture_.x + picture_.width);
  const std::size_t rowBytes = static_cast<std::size_t>(area.width) * canvas.bytesPerPixel;
  std::uint8_t* const first = canvas.pixels + static_cast<std::ptrdiff_t>(area.y) * canvas.pitch +
                              static_cast<std::ptrdiff_t>(area.x) * canvas.bytesPerPixel;
  const Tap black{-1, -1, 0};  // the rows above and below the picture
  Tap previous{-2, -2, 0};
  for (int y = area.y; y < area.y + area.height; ++y) {
    const bool inPicture = y >= picture_.y && y < picture_.y + picture_.height && left < right;
    const Tap& tap = inPicture ? down_[static_cast<std::size_t>(y - picture_.y)] : black;
    std::uint8_t* const out = first + static_cast<std::ptrdiff_t>(y - area.y) * canvas.pitch;
    // Most output rows repeat the row above: the same screen rows, mixed alike.
    if (tap.first == previous.first && tap.second == previous.second && tap.weight == previous.weight) {
      std::memcpy(out, out - canvas.pitch, rowBytes);
      continue;
    }
    previous = tap;
    std::fill(greys_.begin(), greys_.end(), 0);
    if (inPicture) {
      const Line& upper = Across(screen, tap.first, left, right, -1);
      const Line* lower = tap.weight > 0 ? &Across(screen, tap.second, left, right, tap.first) : nullptr;
      std::uint8_t* __restrict grey = greys_.data() + (left - area.x);
      const int count = right - left;
      if (lower == nullptr || lower->blank || upper.blank) {
        // One line, or one beside a blank one: its greys, in its share.
        const Line& only = upper.blank && lower != nullptr ? *lower : upper;
        const unsigned weight = lower == nullptr ? kFull : &only == lower ? tap.weight : kFull - tap.weight;
        const std::uint8_t* __restrict from = only.greys.data();
        if (!only.blank)
          for (int i = 0; i < count; ++i) grey[i] = static_cast<std::uint8_t>((from[i] * weight + kFull / 2) / kFull);
      } else {
        const std::uint8_t* __restrict a = upper.greys.data();
        const std::uint8_t* __restrict b = lower->greys.data();
        const unsigned wa = kFull - tap.weight, wb = tap.weight;
        for (int i = 0; i < count; ++i)
          grey[i] = static_cast<std::uint8_t>((a[i] * wa + b[i] * wb + kFull / 2) / kFull);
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
