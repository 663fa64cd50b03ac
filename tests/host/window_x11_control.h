// Test support: what a window manager does to a window, done straight to the
// X server (Xlib's macros stay in the one file that needs them).
#pragma once

#include <string>

// Sends WM_DELETE_WINDOW, as a close button does. False when the display
// cannot be reached.
bool RequestWindowClose(const std::string& display, unsigned long window);
// Takes the keyboard focus away from every window.
bool TakeFocusAway(const std::string& display);
