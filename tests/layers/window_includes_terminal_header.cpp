// Must not build: the window host reaching into the terminal host.
#include "host/terminal/keys.h"
#include "host/window/geometry.h"
