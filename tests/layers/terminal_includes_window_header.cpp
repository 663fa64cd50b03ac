// Must not build: the terminal host reaching into the window host.
#include "host/terminal/cells.h"
#include "host/window/geometry.h"
