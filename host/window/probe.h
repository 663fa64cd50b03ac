// What a test can ask of the window host through two environment variables,
// which nobody sets in normal use:
//   VOLTAQ_WINDOW_KEYS=FILE   a key script whose keys are pressed as SDL
//                             keyboard events, each when the program waits
//                             for a key, then the window is closed;
//   VOLTAQ_WINDOW_CAPTURE=DIR every frame the window shows is read back from
//                             the renderer, scaled as it is shown, into
//                             DIR/NNNN.ppm, with a line in DIR/frames.txt:
//                             "NNNN REASON keys=K cursor=on|off WIDTHxHEIGHT"
//                             (a blink only has its line, named "-").
#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "console/key.h"

class WindowProbe {
 public:
  // The probe the environment asks for; nothing when it asks for none.
  // Throws std::runtime_error with a one-line reason when the key script
  // cannot be read.
  static std::optional<WindowProbe> FromEnvironment();

  bool pressesKeys() const { return pressesKeys_; }
  bool capturesFrames() const { return !captureDirectory_.empty(); }

  // Pushes the events of the next key of the script (typed text for a
  // character, a key press for the others), or, once the script has run out,
  // the window's close request; after that, nothing.
  void PressNextKey(Uint32 windowId);

  // Reads back what `renderer` has drawn so far (call before presenting) and
  // writes it as the next frame; without `image`, only its line.
  void Capture(SDL_Renderer* renderer, const char* reason, int keysRead, bool cursorShown, bool image);

 private:
  bool pressesKeys_ = false;
  std::vector<Key> keys_;
  std::size_t nextKey_ = 0;
  bool closed_ = false;
  std::string captureDirectory_;
  int frames_ = 0;
};
