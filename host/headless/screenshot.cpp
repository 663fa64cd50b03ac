#include "host/headless/screenshot.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/common/screenshot_format.h"

namespace {

// Plain PBM asks for lines of at most 70 characters.
constexpr int kPbmLineLength = 70;

// Every row as 1-bit grey, bit 7 the leftmost pixel, 1 white: lit pixels are
// white on black, as the screen shows them.
std::vector<std::uint8_t> PackedRows(const Screen& screen, std::size_t rowBytes) {
  std::vector<std::uint8_t> packed(rowBytes * Screen::kPixelHeight, 0);
  for (int y = 0; y < Screen::kPixelHeight; ++y)
    for (int x = 0; x < screen.pixelWidth(); ++x)
      if (screen.pixel(x, y)) packed[y * rowBytes + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  return packed;
}

// What libpng's callbacks can reach: plain data only, because a libpng error
// leaves through longjmp and must not skip a destructor.
struct PngJob {
  std::FILE* file;
  const std::uint8_t* rows;
  std::size_t rowBytes;
  int width;
  char message[160];
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
  std::snprintf(job->message, sizeof job->message, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// The only function that calls setjmp; its locals are trivial and not
// changed after it, so they are still good when an error jumps back.
bool EncodePng(PngJob& job) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, job.file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(job.width), Screen::kPixelHeight, 1, PNG_COLOR_TYPE_GRAY,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < Screen::kPixelHeight; ++y) png_write_row(png, job.rows + y * job.rowBytes);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::string Reason(const std::string& path) { return "cannot write " + path + ": " + std::strerror(errno); }

}  // namespace

bool WriteScreenshot(const Screen& screen, const std::string& path, std::string& error) {
  const std::optional<ScreenshotFormat> format = ScreenshotFormatFor(path);
  if (!format) {
    error = kScreenshotEndingsProblem;
    return false;
  }
  const bool png = format == ScreenshotFormat::Png;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = Reason(path);
    return false;
  }

  bool written = false;
  if (png) {
    const std::size_t rowBytes = (static_cast<std::size_t>(screen.pixelWidth()) + 7) / 8;
    const std::vector<std::uint8_t> rows = PackedRows(screen, rowBytes);
    PngJob job{file, rows.data(), rowBytes, screen.pixelWidth(), "could not be encoded"};
    written = EncodePng(job);
    if (!written) error = "cannot write " + path + ": " + job.message;
  } else {
    const std::string text = PlainPbm(screen);
    written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (!written) error = Reason(path);
  }
  // Data still buffered can fail to reach the disk at the close.
  if (std::fclose(file) != 0 && written) {
    error = Reason(path);
    written = false;
  }
  // A broken image is worse than none: whoever reads it would trust it.
  if (!written) std::remove(path.c_str());
  return written;
}

std::string PlainPbm(const Screen& screen) {
  const int width = screen.pixelWidth();
  std::string text = "P1\n" + std::to_string(width) + " " + std::to_string(Screen::kPixelHeight) + "\n";
  // Each pixel row starts a line of its own and breaks every 70 digits. PBM
  // viewers show 1 as black, so the image looks inverted there; 1 is still the
  // lit pixel, because what reads this file asks which pixels are lit.
  for (int y = 0; y < Screen::kPixelHeight; ++y) {
    for (int x = 0; x < width; ++x) {
      text += screen.pixel(x, y) ? '1' : '0';
      if ((x + 1) % kPbmLineLength == 0 || x + 1 == width) text += '\n';
    }
  }
  return text;
}
