// The window program's test build watches and drives the window through a
// probe; the program itself is built without one (no_probe.cpp), so it has
// no hidden way in. The test build's probe (probe.cpp) does what the
// environment asks, through two variables:
//   VOLTAQ_WINDOW_KEYS=FILE   a key script whose keys are pressed as SDL
//                             keyboard events, each when the program waits
//                             for a key, then the window is closed;
//   VOLTAQ_WINDOW_CAPTURE=DIR every frame the window shows is written, as
//                             drawn at the window's size, to DIR/NNNN.ppm,
//                             with a line in DIR/frames.txt:
//                             "NNNN REASON keys=K cursor=on|off WIDTHxHEIGHT"
//                             (a blink only has its line, named "-").
#pragma once

#include <SDL2/SDL.h>

#include <memory>

#include "host/window/geometry.h"

// Why the window shows a frame. Frames of a wait, a pause, a show and the
// end are those a test compares; it only counts the others.
enum class FrameCause { Wait, Pause, Show, End, WindowEvent, Blink };

class WindowProbe {
 public:
  virtual ~WindowProbe() = default;
  // The program waits for a key and no event is pending.
  virtual void Waiting(Uint32 windowId) = 0;
  // The window shows `area` (from the top left) of `surface`, for `cause`.
  virtual void Shown(const SDL_Surface& surface, Size area, FrameCause cause, int keysRead, bool cursorShown) = 0;
};

// The probe of this build: none in the program. Throws std::runtime_error
// with a one-line reason when what the environment names cannot be used.
std::unique_ptr<WindowProbe> OpenWindowProbe();
