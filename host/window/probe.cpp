// The probe of the window program's test build: keys from a script pushed as
// SDL events, frames written where the environment says (probe.h).
#include "host/window/probe.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "host/common/codepage437.h"
#include "host/common/key_script.h"

namespace {

// Goes the opposite way to ForKeyPress, so that a scripted key comes back as the same KeyKind.
// Break maps to plain SDLK_c and depends on the caller adding Ctrl; Character has no key code here
// because it travels as text.
SDL_Keycode KeyCodeFor(KeyKind kind) {
  switch (kind) {
    case KeyKind::Return: return SDLK_RETURN;
    case KeyKind::Backspace: return SDLK_BACKSPACE;
    case KeyKind::Delete: return SDLK_DELETE;
    case KeyKind::Left: return SDLK_LEFT;
    case KeyKind::Right: return SDLK_RIGHT;
    case KeyKind::Home: return SDLK_HOME;
    case KeyKind::End: return SDLK_END;
    case KeyKind::Insert: return SDLK_INSERT;
    case KeyKind::Escape: return SDLK_ESCAPE;
    case KeyKind::Tab: return SDLK_TAB;
    case KeyKind::Break: return SDLK_c;
    case KeyKind::Character: break;
  }
  return SDLK_UNKNOWN;
}

// These words become the second field of each line in frames.txt. The switch has no default, and a
// value outside the enumerators gives "?".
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

// Has two independent halves: Waiting feeds the script in and Shown records what was drawn. Each
// one returns at once when its own setting is absent, so a run can use either alone.
class EnvironmentProbe : public WindowProbe {
 public:
  EnvironmentProbe(std::optional<std::vector<Key>> keys, std::string captureDirectory)
      : keys_(std::move(keys)), captureDirectory_(std::move(captureDirectory)) {}

  // Pushes the events of the next key of the script (typed text for a
  // character, a key press for the others), or, once the script has run
  // out, the window's close request; after that, nothing.
  void Waiting(Uint32 windowId) override {
    // No script at all differs from an empty one: without a script nothing is pushed, while an
    // empty script asks for the close on the first call.
    if (!keys_ || closed_) return;
    SDL_Event event{};
    // Tested before the script is indexed, and each call pushes one event at most: a script of 3
    // keys sends them on calls 1 to 3 and the close request on call 4.
    if (nextKey_ == keys_->size()) {
      event.type = SDL_WINDOWEVENT;
      event.window.windowID = windowId;
      event.window.event = SDL_WINDOWEVENT_CLOSE;
      closed_ = true;
    } else if (const Key key = (*keys_)[nextKey_++]; key.kind == KeyKind::Character) {
      event.type = SDL_TEXTINPUT;
      event.text.windowID = windowId;
      const std::string text = Utf8For(key.code);
      // The event holds its text in a fixed array, so the copy is bounded by its size and always
      // ends in a null.
      std::snprintf(event.text.text, sizeof event.text.text, "%s", text.c_str());
    } else {
      event.type = SDL_KEYDOWN;
      event.key.windowID = windowId;
      event.key.state = SDL_PRESSED;
      event.key.keysym.sym = KeyCodeFor(key.kind);
      event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
      // Without the Ctrl bit ForKeyPress would find nothing for SDLK_c, and Break would be lost.
      event.key.keysym.mod = key.kind == KeyKind::Break ? KMOD_LCTRL : KMOD_NONE;
    }
    // SDL copies the event into its queue, so the local one may go out of scope.
    SDL_PushEvent(&event);
  }

  // A blink only has its line: its image is the frame before with or
  // without the cursor.
  void Shown(const SDL_Surface& surface, Size area, FrameCause cause, int keysRead, bool cursorShown) override {
    if (captureDirectory_.empty()) return;
    char name[16] = "-";
    // A blink leaves the name at "-" and does not advance frames_, so image numbers stay
    // consecutive.
    if (cause != FrameCause::Blink) {
      std::snprintf(name, sizeof name, "%04d", frames_++);
      std::vector<unsigned char> rgb;
      rgb.reserve(static_cast<std::size_t>(area.width) * area.height * 3);
      const auto* pixels = static_cast<const std::uint8_t*>(surface.pixels);
      const int bytes = surface.format->BytesPerPixel;
      for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
          // Gathers the pixel's bytes with the lowest first, whatever their number, and lets SDL
          // split the value by the surface's format. Rows are stepped by the pitch, since it may
          // be larger than width * bytes.
          Uint32 value = 0;
          const std::uint8_t* at = pixels + static_cast<std::ptrdiff_t>(y) * surface.pitch + x * bytes;
          for (int byte = 0; byte < bytes; ++byte) value |= static_cast<Uint32>(at[byte]) << (8 * byte);
          Uint8 red = 0, green = 0, blue = 0;
          SDL_GetRGB(value, surface.format, &red, &green, &blue);
          rgb.insert(rgb.end(), {red, green, blue});
        }
      std::ofstream file(captureDirectory_ + "/" + name + ".ppm", std::ios::binary);
      // A binary PPM: a text header with the size and the highest channel value, then three bytes
      // a pixel from the top row down.
      file << "P6\n" << area.width << " " << area.height << "\n255\n";
      file.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    }
    // The temporary stream closes at the end of the statement, so the line is written out before
    // the next frame. A line reads like "0003 wait keys=2 cursor=on 960x720".
    std::ofstream(captureDirectory_ + "/frames.txt", std::ios::app)
        << name << " " << NameOf(cause) << " keys=" << keysRead << " cursor=" << (cursorShown ? "on" : "off") << " "
        << area.width << "x" << area.height << "\n";
  }

 private:
  std::optional<std::vector<Key>> keys_;
  std::size_t nextKey_ = 0;
  bool closed_ = false;
  std::string captureDirectory_;
  int frames_ = 0;
};

}  // namespace

// Either variable alone is enough to get a probe; with neither set the result is null. A script
// that cannot be opened or parsed throws std::runtime_error, so no probe ever runs with part of a
// script.
std::unique_ptr<WindowProbe> OpenWindowProbe() {
  const char* keysPath = std::getenv("VOLTAQ_WINDOW_KEYS");
  const char* captureDirectory = std::getenv("VOLTAQ_WINDOW_CAPTURE");
  if (keysPath == nullptr && captureDirectory == nullptr) return nullptr;
  std::optional<std::vector<Key>> keys;
  if (keysPath != nullptr) {
    std::ifstream file(keysPath, std::ios::binary);
    if (!file) throw std::runtime_error(std::string("cannot read the window's key script '") + keysPath + "'");
    const std::string script{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    auto parsed = ParseKeyScript(script);
    // The message takes the form path:line:column: text, which points at the place in the script.
    if (const auto* error = std::get_if<KeyScriptError>(&parsed))
      throw std::runtime_error(std::string(keysPath) + ":" + std::to_string(error->line) + ":" +
                               std::to_string(error->column) + ": " + error->message);
    keys = std::get<std::vector<Key>>(std::move(parsed));
  }
  return std::make_unique<EnvironmentProbe>(std::move(keys), captureDirectory != nullptr ? captureDirectory : "");
}
