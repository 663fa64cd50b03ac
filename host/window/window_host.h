// The window host: the program in a desktop window (SDL2) that shows the
// screen's own pixels at the 4:3 shape of the display they were made for
// (drawn by host/window/picture.h, only what changed sent to the display),
// with a blinking cursor, the keyboard through SDL's text input and the beep
// through SDL audio.
#pragma once

#include <memory>
#include <string>

#include "console/host.h"

// Opens the window and returns its host; the window closes when the host is
// destroyed. Returns nothing, with a one-line reason in `problem`, when there
// is no display (neither DISPLAY nor WAYLAND_DISPLAY is set and no SDL video
// driver is named) or SDL cannot open a window on it. From the call on a
// hang-up (SIGHUP) is ignored: the window, not a terminal, is the keyboard.
std::unique_ptr<Host> OpenWindow(std::string& problem);
