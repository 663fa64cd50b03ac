// The size that the window really has, asked of the display server itself.
// SDL's own size follows what SDL asked for, and a desktop without a window
// manager never grants full screen: the window keeps its size while SDL
// takes it for the whole display.
#pragma once

#include <SDL2/SDL_video.h>

// The drawable's width and height in pixels; false where the server cannot
// be asked this way (anything but X11) or does not answer. (Plain numbers:
// Xlib's names would clash with the program's own.)
bool DrawableSize(SDL_Window* window, int& width, int& height);
