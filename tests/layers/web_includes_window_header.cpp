// Must not build: the web host reaching into the window host.
#include "host/web/frame.h"
#include "host/window/geometry.h"
