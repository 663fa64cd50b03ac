// Test support: what a window manager does to a window, done straight to the
// X server (Xlib's macros stay in the one file that needs them).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// Sends WM_DELETE_WINDOW, as a close button does. False when the display
// cannot be reached.
bool RequestWindowClose(const std::string& display, unsigned long window);
// Takes the keyboard focus away from every window.
bool TakeFocusAway(const std::string& display);

// Fills the window with pure red, as the server shows it, except the
// rectangle given (x, y, width, height in the window's pixels): what the
// program draws afterwards is then told from what it left alone.
bool PaintRedExcept(const std::string& display, unsigned long window, int x, int y, int width, int height);
// Whether a window manager runs on the display (it holds the root window's
// substructure redirection).
bool WindowManagerRuns(const std::string& display);

// Whether a window manager has taken the window in (it sets WM_STATE on it).
bool ManagedByWindowManager(const std::string& display, unsigned long window);
// Whether the window manager takes a window of the test's own in within the
// time given (the window goes again).
bool WindowManagerTakesWindowsIn(const std::string& display, std::chrono::milliseconds patience);

// What the X server shows in a window, read with XGetImage: RGB, row by row.
struct WindowPixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};
// Empty when the display or the window cannot be read.
WindowPixels GrabWindow(const std::string& display, unsigned long window);

// The errors that reach the handler installed before `install` runs, as
// (error code, request code): first of an event sent to a window that is
// gone, then of mapping that window. Empty, with `opened` false, when the
// display cannot be reached.
struct ReportedError {
  int errorCode, requestCode;
  bool operator==(const ReportedError&) const = default;
};
std::vector<ReportedError> ErrorsHandedOnAfter(void (*install)(), const std::string& display, bool& opened);
// Xlib's BadWindow and X_MapWindow (its header's names clash with ours).
constexpr int kBadWindowError = 3;
constexpr int kMapWindowRequest = 8;
