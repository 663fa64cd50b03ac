/*
 * Each function opens its own connection to the named display and closes it before returning, so
 * calls share no state; false means only that the connection failed.
 */
#include "tests/host/window_x11_control.h"

#include <X11/Xlib.h>

bool RequestWindowClose(const std::string& display, unsigned long window) {
  Display* x = XOpenDisplay(display.c_str());
  if (x == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(x, window, False, NoEventMask, &event);
  // Closing flushes Xlib's output buffer, so the event queued above still reaches the server.
  XCloseDisplay(x);
  return true;
}

bool TakeFocusAway(const std::string& display) {
  Display* x = XOpenDisplay(display.c_str());
  if (x == nullptr) return false;
  XSetInputFocus(x, None, RevertToNone, CurrentTime);
  XCloseDisplay(x);
  return true;
}

