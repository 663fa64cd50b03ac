#include "host/window/probe.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <variant>

#include "host/common/codepage437.h"
#include "host/common/key_script.h"

namespace {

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

}  // namespace

std::optional<WindowProbe> WindowProbe::FromEnvironment() {
  const char* keysPath = std::getenv("VOLTAQ_WINDOW_KEYS");
  const char* captureDirectory = std::getenv("VOLTAQ_WINDOW_CAPTURE");
  if (keysPath == nullptr && captureDirectory == nullptr) return std::nullopt;
  WindowProbe probe;
  if (keysPath != nullptr) {
    std::ifstream file(keysPath, std::ios::binary);
    if (!file) throw std::runtime_error(std::string("cannot read the window's key script '") + keysPath + "'");
    const std::string script{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    auto parsed = ParseKeyScript(script);
    if (const auto* error = std::get_if<KeyScriptError>(&parsed))
      throw std::runtime_error(std::string(keysPath) + ":" + std::to_string(error->line) + ":" +
                               std::to_string(error->column) + ": " + error->message);
    probe.pressesKeys_ = true;
    probe.keys_ = std::get<std::vector<Key>>(std::move(parsed));
  }
  if (captureDirectory != nullptr) probe.captureDirectory_ = captureDirectory;
  return probe;
}

void WindowProbe::PressNextKey(Uint32 windowId) {
  if (!pressesKeys_ || closed_) return;
  SDL_Event event{};
  if (nextKey_ == keys_.size()) {
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    closed_ = true;
  } else if (const Key key = keys_[nextKey_++]; key.kind == KeyKind::Character) {
    event.type = SDL_TEXTINPUT;
    event.text.windowID = windowId;
    const std::string text = Utf8For(key.code);
    std::snprintf(event.text.text, sizeof event.text.text, "%s", text.c_str());
  } else {
    event.type = SDL_KEYDOWN;
    event.key.windowID = windowId;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = KeyCodeFor(key.kind);
    event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
    event.key.keysym.mod = key.kind == KeyKind::Break ? KMOD_LCTRL : KMOD_NONE;
  }
  SDL_PushEvent(&event);
}

void WindowProbe::Capture(SDL_Renderer* renderer, const char* reason, int keysRead, bool cursorShown, bool image) {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return;
  char name[16] = "-";
  if (image) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), width * 3) != 0) return;
    std::snprintf(name, sizeof name, "%04d", frames_++);
    std::ofstream file(captureDirectory_ + "/" + name + ".ppm", std::ios::binary);
    file << "P6\n" << width << " " << height << "\n255\n";
    file.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
  }
  std::ofstream(captureDirectory_ + "/frames.txt", std::ios::app)
      << name << " " << reason << " keys=" << keysRead << " cursor=" << (cursorShown ? "on" : "off") << " "
      << width << "x" << height << "\n";
}
