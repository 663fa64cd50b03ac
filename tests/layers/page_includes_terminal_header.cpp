// Must not build: a page talking to the terminal itself.
#include <curses.h>

#include "resistor/resistor_pages.h"
