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

bool AddKeysyms(const std::string& display, const std::vector<std::string>& names) {
  Display* x = XOpenDisplay(display.c_str());
  if (x == nullptr) return false;
  int low = 0, high = 0, perCode = 0;
  XDisplayKeycodes(x, &low, &high);
  KeySym* map = XGetKeyboardMapping(x, static_cast<KeyCode>(low), high - low + 1, &perCode);
  std::size_t next = 0;
  for (int code = high; code >= low && next < names.size(); --code) {
    bool spare = true;
    for (int i = 0; i < perCode; ++i) spare = spare && map[(code - low) * perCode + i] == NoSymbol;
    if (!spare) continue;
    KeySym symbol = XStringToKeysym(names[next++].c_str());
    XChangeKeyboardMapping(x, code, 1, &symbol, 1);
  }
  XFree(map);
  XSync(x, False);
  XCloseDisplay(x);
  return next == names.size();
}
