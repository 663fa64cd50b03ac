#include "host/window/window_host.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/window/beep.h"
#include "host/window/blink.h"
#include "host/window/geometry.h"
#include "host/window/keys.h"
#include "host/window/probe.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kTitle = "Voltaquintessence";
constexpr Uint32 kLit = 0xFFFFFF;   // RGB888: the one text colour
constexpr Uint32 kDark = 0x000000;  // and the background

// The earlier of two optional waits.
std::optional<milliseconds> Earlier(std::optional<milliseconds> a, std::optional<milliseconds> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

milliseconds Since(Clock::time_point start) {
  return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

// Everything SDL gave, taken back in reverse order by one destructor.
struct SdlWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~SdlWindow() {
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

// Why a frame is drawn. Frames of a wait, a pause, a show and the end are
// those a test compares; it only counts the others.
enum class FrameCause { Wait, Pause, Show, End, WindowEvent, Blink };

const char* NameOf(FrameCause cause) {
  switch (cause) {
    case FrameCause::Wait: return "wait";
    case FrameCause::Pause: return "pause";
    case FrameCause::Show: return "show";
    case FrameCause::End: return "end";
    case FrameCause::WindowEvent: return "event";
    case FrameCause::Blink: return "blink";
  }
  return "?";
}

// The display the environment names, for messages.
std::string DisplayName() {
  for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return std::string(variable) + "=" + value;
  }
  return "(none)";
}

class WindowHost : public Host {
 public:
  // Throws std::runtime_error with a one-line reason.
  WindowHost();
  ~WindowHost() override;

  Key ReadKey(const Screen& screen, KeyWait wait) override;
  // The tone starts once the screen it belongs to is shown: opening the
  // audio device can take longer than drawing.
  void Beep() override { ++beepsToSound_; }
  void Show(const Screen& screen) override {
    Present(screen, false, FrameCause::Show);
    SoundBeeps();
  }
  void Pause(const Screen& screen, milliseconds length) override;
  void DiscardTypeahead() override;
  int Ended(const Screen& finalScreen, int status) override;

 private:
  // What the window last showed, to tell whether it must be drawn again.
  struct Shown {
    PixelRect cursor;  // empty: no cursor
    Size output;
    friend bool operator==(const Shown&, const Shown&) = default;
  };

  // Waits for one event, at most until `timeout` (none: as long as it takes),
  // waking early when a beep has played out. False when the time ran out.
  bool WaitForEvent(SDL_Event& event, std::optional<milliseconds> timeout);
  void HandleEvent(const SDL_Event& event);
  // Draws the screen (the cursor too, when `cursorLit`) if anything it
  // shows has changed since the window last showed it, or when a test
  // captures this kind of frame.
  void Present(const Screen& screen, bool cursorLit, FrameCause cause);
  // Brings the screen's pixels to the source texture; true when any changed.
  bool UpdatePixels(const Screen& screen);
  // The picture at the output's size: whole factors sharp, the rest smooth.
  void DrawPicture(Size output, Size pixels);
  void DropTextures();
  void ToggleFullScreen();
  // The cursor inverts the pixels under it, so that a character it stands
  // on stays readable; `where` is its place in the output.
  void DrawCursor(const Screen& screen, const SDL_Rect& where);
  // An input method's window opens at the cursor (given in output pixels).
  void PlaceInputMethod(const SDL_Rect& cursor, Size output);
  void SoundBeeps() {
    for (; beepsToSound_ > 0; --beepsToSound_) beep_.Sound();
  }

  SdlWindow sdl_;
  std::optional<WindowProbe> probe_;
  WindowBeep beep_;
  int beepsToSound_ = 0;
  std::deque<Key> typed_;  // keys typed before they were asked for
  int keysRead_ = 0;
  bool focused_ = false;
  Size windowedSize_;  // before full screen
  Clock::time_point blinkStart_ = Clock::now();

  // The screen's pixels at their own size, then repeated by whole factors,
  // then the whole picture at the output's size, so that a blink redraws
  // one plain copy and a rectangle.
  SDL_Texture* pixels_ = nullptr;
  SDL_Texture* enlarged_ = nullptr;
  SDL_Texture* picture_ = nullptr;
  SDL_Texture* cursor_ = nullptr;  // the pixels under the cursor, inverted
  Size pixelsSize_, enlargedSize_, pictureSize_, cursorSize_;
  bool pixelsCurrent_ = false;  // the texture holds the stamps below
  std::array<std::uint64_t, Screen::kRows> pixelStamps_{};
  bool pictureCurrent_ = false;
  std::optional<Shown> shown_;  // nothing: the window must be drawn again
  std::vector<Uint32> rowBuffer_;
};

WindowHost::WindowHost() {
  // Our own terminal signals keep their usual meaning; SDL would turn them
  // into a request to close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A program that waits for a key must not keep the screen saver away, as
  // SDL does for games.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Compose and dead keys follow the user's locale.
  std::setlocale(LC_CTYPE, "");
  // Without a Wayland display, X is the only display there can be.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error("cannot open a window: the display " + DisplayName() + " cannot be reached (" +
                             SDL_GetError() + ")");
  // Where the display cannot be reached SDL falls back to drawing nowhere;
  // only a test asks for that outright.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && (driver == "offscreen" || driver == "dummy"))
    throw std::runtime_error("cannot open a window: the display " + DisplayName() + " cannot be reached");
  probe_ = WindowProbe::FromEnvironment();

  SDL_Rect desktop{0, 0, 1024, 768};
  SDL_GetDisplayUsableBounds(0, &desktop);
  const Size size = InitialWindowSize({desktop.w, desktop.h});
  sdl_.window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (sdl_.window == nullptr) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(sdl_.window, 320, 240);
  sdl_.renderer = SDL_CreateRenderer(sdl_.window, -1, SDL_RENDERER_TARGETTEXTURE);
  if (sdl_.renderer == nullptr)
    sdl_.renderer = SDL_CreateRenderer(sdl_.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (sdl_.renderer == nullptr)
    throw std::runtime_error(std::string("cannot draw in a window: ") + SDL_GetError());
  focused_ = (SDL_GetWindowFlags(sdl_.window) & SDL_WINDOW_INPUT_FOCUS) != 0;
  SDL_StartTextInput();
  // The program has no use for the mouse: its events would only wake the waits.
  for (const Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL})
    SDL_EventState(type, SDL_IGNORE);
}

WindowHost::~WindowHost() { DropTextures(); }

void WindowHost::DropTextures() {
  for (SDL_Texture** texture : {&pixels_, &enlarged_, &picture_, &cursor_}) {
    if (*texture != nullptr) SDL_DestroyTexture(*texture);
    *texture = nullptr;
  }
  pixelsSize_ = enlargedSize_ = pictureSize_ = cursorSize_ = {};
  pixelsCurrent_ = pictureCurrent_ = false;
  shown_.reset();
}

// A texture of the given size, made anew when the old one has another size.
// Throws when the renderer cannot make it.
void Fit(SDL_Renderer* renderer, SDL_Texture*& texture, Size& current, Size wanted, int access, SDL_ScaleMode scale) {
  if (texture != nullptr && current == wanted) return;
  if (texture != nullptr) SDL_DestroyTexture(texture);
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, access, wanted.width, wanted.height);
  if (texture == nullptr) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture, scale);
  current = wanted;
}

bool WindowHost::UpdatePixels(const Screen& screen) {
  const Size size{screen.pixelWidth(), Screen::kPixelHeight};
  if (pixels_ == nullptr || pixelsSize_ != size) {
    Fit(sdl_.renderer, pixels_, pixelsSize_, size, SDL_TEXTUREACCESS_STREAMING, SDL_ScaleModeNearest);
    pixelsCurrent_ = false;
  }
  // The text rows whose pixels changed: one band from the first to the last.
  int first = 0, last = 0;
  for (int row = 1; row <= Screen::kRows; ++row) {
    if (pixelsCurrent_ && pixelStamps_[row - 1] == screen.rowStamp(row)) continue;
    if (first == 0) first = row;
    last = row;
    pixelStamps_[row - 1] = screen.rowStamp(row);
  }
  pixelsCurrent_ = true;
  if (first == 0) return false;
  const int top = (first - 1) * Screen::kCellPixels;
  const int height = (last - first + 1) * Screen::kCellPixels;
  rowBuffer_.resize(static_cast<std::size_t>(size.width) * height);
  Uint32* out = rowBuffer_.data();
  for (int y = top; y < top + height; ++y)
    for (int byteColumn = 0; byteColumn < screen.columns(); ++byteColumn) {
      const std::uint8_t bits = screen.pixelByte(byteColumn, y);
      for (int bit = 7; bit >= 0; --bit) *out++ = (bits >> bit) & 1 ? kLit : kDark;
    }
  const SDL_Rect band{0, top, size.width, height};
  SDL_UpdateTexture(pixels_, &band, rowBuffer_.data(), size.width * static_cast<int>(sizeof(Uint32)));
  return true;
}

void WindowHost::DrawPicture(Size output, Size pixels) {
  const PixelRect picture = PictureRect(output);
  const Size factors = WholeFactors(pixels, {picture.width, picture.height});
  Fit(sdl_.renderer, enlarged_, enlargedSize_, {pixels.width * factors.width, pixels.height * factors.height},
      SDL_TEXTUREACCESS_TARGET, SDL_ScaleModeLinear);
  Fit(sdl_.renderer, picture_, pictureSize_, output, SDL_TEXTUREACCESS_TARGET, SDL_ScaleModeNearest);
  SDL_SetRenderTarget(sdl_.renderer, enlarged_);
  SDL_RenderCopy(sdl_.renderer, pixels_, nullptr, nullptr);
  SDL_SetRenderTarget(sdl_.renderer, picture_);
  SDL_SetRenderDrawColor(sdl_.renderer, 0, 0, 0, 255);
  SDL_RenderClear(sdl_.renderer);
  const SDL_Rect where{picture.x, picture.y, picture.width, picture.height};
  SDL_RenderCopy(sdl_.renderer, enlarged_, nullptr, &where);
  SDL_SetRenderTarget(sdl_.renderer, nullptr);
  pictureCurrent_ = true;
}

void WindowHost::Present(const Screen& screen, bool cursorLit, FrameCause cause) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(sdl_.renderer, &width, &height);
  const Size output{std::max(1, width), std::max(1, height)};
  const Size pixels{screen.pixelWidth(), Screen::kPixelHeight};
  if (UpdatePixels(screen) || output != pictureSize_) pictureCurrent_ = false;
  Shown now{{}, output};
  if (cursorLit) now.cursor = PictureArea(CursorPixels(screen), pixels, PictureRect(output));
  const bool capturing = probe_ && probe_->capturesFrames();
  const bool compared = cause != FrameCause::WindowEvent && cause != FrameCause::Blink;
  if (pictureCurrent_ && shown_ == now && !(capturing && compared)) return;

  if (!pictureCurrent_) DrawPicture(output, pixels);
  // The whole output, as it is now: a renderer learns of a new size only
  // from an event that may still be on its way.
  SDL_RenderSetViewport(sdl_.renderer, nullptr);
  SDL_RenderCopy(sdl_.renderer, picture_, nullptr, nullptr);
  if (cursorLit) {
    const SDL_Rect cursor{now.cursor.x, now.cursor.y, now.cursor.width, now.cursor.height};
    DrawCursor(screen, cursor);
    PlaceInputMethod(cursor, output);
  }
  // A blink is only counted: its image is the frame before with or without
  // the cursor.
  if (capturing) probe_->Capture(sdl_.renderer, NameOf(cause), keysRead_, cursorLit, cause != FrameCause::Blink);
  SDL_RenderPresent(sdl_.renderer);
  shown_ = now;
}

void WindowHost::DrawCursor(const Screen& screen, const SDL_Rect& where) {
  const PixelRect under = CursorPixels(screen);
  Fit(sdl_.renderer, cursor_, cursorSize_, {Screen::kCellPixels, Screen::kCellPixels}, SDL_TEXTUREACCESS_STREAMING,
      SDL_ScaleModeNearest);
  std::array<Uint32, Screen::kCellPixels * Screen::kCellPixels> inverted{};
  for (int y = 0; y < under.height; ++y)
    for (int x = 0; x < under.width; ++x)
      inverted[y * Screen::kCellPixels + x] = screen.pixel(under.x + x, under.y + y) ? kDark : kLit;
  const SDL_Rect patch{0, 0, under.width, under.height};
  SDL_UpdateTexture(cursor_, &patch, inverted.data(), Screen::kCellPixels * static_cast<int>(sizeof(Uint32)));
  SDL_RenderCopy(sdl_.renderer, cursor_, &patch, &where);
}

void WindowHost::PlaceInputMethod(const SDL_Rect& cursor, Size output) {
  int width = 0, height = 0;
  SDL_GetWindowSize(sdl_.window, &width, &height);
  // The window's coordinates are smaller than its pixels on a dense display.
  SDL_Rect inWindow{cursor.x * width / output.width, cursor.y * height / output.height,
                    std::max(1, cursor.w * width / output.width), std::max(1, cursor.h * height / output.height)};
  SDL_SetTextInputRect(&inWindow);
}

bool WindowHost::WaitForEvent(SDL_Event& event, std::optional<milliseconds> timeout) {
  const std::optional<milliseconds> wait = Earlier(timeout, beep_.UntilQuiet());
  const bool got = wait ? SDL_WaitEventTimeout(&event, static_cast<int>(wait->count())) != 0
                        : SDL_WaitEvent(&event) != 0;
  beep_.CloseWhenQuiet();
  return got;
}

void WindowHost::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      throw ProgramEnd{exit_status::kKeyboardGone};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        // Closing the window takes the keyboard away.
        case SDL_WINDOWEVENT_CLOSE:
          throw ProgramEnd{exit_status::kKeyboardGone};
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          blinkStart_ = Clock::now();
          shown_.reset();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          shown_.reset();
          break;
        // What the window holds is not known any more.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          shown_.reset();
          break;
        default:
          break;  // the pointer coming and going, a move: nothing to draw
      }
      break;
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT: {
      const WindowInput input = InputFor(event);
      typed_.insert(typed_.end(), input.keys.begin(), input.keys.end());
      if (input.toggleFullScreen) ToggleFullScreen();
      break;
    }
    case SDL_RENDER_TARGETS_RESET:
      pictureCurrent_ = false;
      shown_.reset();
      break;
    case SDL_RENDER_DEVICE_RESET:
      // The textures went with the device; they are made again when drawn.
      pixels_ = enlarged_ = picture_ = cursor_ = nullptr;
      DropTextures();
      break;
    default:
      break;
  }
}

void WindowHost::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(sdl_.window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (!full) SDL_GetWindowSize(sdl_.window, &windowedSize_.width, &windowedSize_.height);
  SDL_SetWindowFullscreen(sdl_.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Back at the size it had, whether or not a window manager remembers it.
  if (full) SDL_SetWindowSize(sdl_.window, windowedSize_.width, windowedSize_.height);
  shown_.reset();
}

Key WindowHost::ReadKey(const Screen& screen, KeyWait) {
  blinkStart_ = Clock::now();
  Present(screen, true, FrameCause::Wait);
  SoundBeeps();
  for (;;) {
    if (!typed_.empty()) {
      const Key key = typed_.front();
      typed_.pop_front();
      ++keysRead_;
      return key;
    }
    if (probe_ && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) probe_->PressNextKey(SDL_GetWindowID(sdl_.window));
    SDL_Event event;
    const bool got = WaitForEvent(event, UntilBlinkChange(Since(blinkStart_), focused_));
    if (got) HandleEvent(event);
    Present(screen, CursorLit(Since(blinkStart_), focused_), got ? FrameCause::WindowEvent : FrameCause::Blink);
  }
}

void WindowHost::Pause(const Screen& screen, milliseconds length) {
  // Keys typed meanwhile are kept for the next question; the window is
  // still redrawn and can still be closed.
  const auto end = Clock::now() + length;
  Present(screen, false, FrameCause::Pause);
  SoundBeeps();
  for (;;) {
    const auto left = std::chrono::ceil<milliseconds>(end - Clock::now());
    if (left.count() <= 0) return;
    SDL_Event event;
    if (WaitForEvent(event, left)) HandleEvent(event);
    Present(screen, false, FrameCause::WindowEvent);
  }
}

void WindowHost::DiscardTypeahead() {
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
  typed_.clear();
}

int WindowHost::Ended(const Screen& finalScreen, int status) {
  Present(finalScreen, false, FrameCause::End);
  SoundBeeps();
  beep_.FinishPlaying();
  return status;
}

bool HasDisplay() {
  // A driver named outright (offscreen, kmsdrm) decides for itself.
  for (const char* variable : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<Host> OpenWindow(std::string& problem) {
  if (!HasDisplay()) {
    problem = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  try {
    return std::make_unique<WindowHost>();
  } catch (const std::runtime_error& error) {
    problem = error.what();
    return nullptr;
  }
}
