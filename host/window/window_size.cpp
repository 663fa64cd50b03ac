#include "host/window/window_size.h"

#include <SDL2/SDL_syswm.h>

#if VOLTAQ_WINDOW_X11
#include <X11/Xlib.h>
#endif

bool DrawableSize(SDL_Window* window, int& width, int& height) {
#if VOLTAQ_WINDOW_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  ::Window root = 0;
  int x = 0, y = 0;
  unsigned across = 0, down = 0, border = 0, depth = 0;
  if (XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &across, &down, &border, &depth) == 0)
    return false;
  width = static_cast<int>(across);
  height = static_cast<int>(down);
  return true;
#else
  (void)window, (void)width, (void)height;
  return false;
#endif
}
