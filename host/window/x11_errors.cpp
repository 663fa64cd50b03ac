#include "host/window/x11_errors.h"

#if VOLTAQ_WINDOW_X11
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

XErrorHandler gHandlerBefore = nullptr;

int LetSendEventToGoneWindowPass(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return gHandlerBefore != nullptr ? gHandlerBefore(display, error) : 0;
}

}  // namespace

void LetEventsToGoneWindowsPass() {
  const XErrorHandler before = XSetErrorHandler(LetSendEventToGoneWindowPass);
  if (before != LetSendEventToGoneWindowPass) gHandlerBefore = before;
}
#else
void LetEventsToGoneWindowsPass() {}
#endif
