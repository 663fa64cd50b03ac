// Must not build: a page talking to the terminal itself.
#include "resistor/resistor_pages.h"
#include <curses.h>
