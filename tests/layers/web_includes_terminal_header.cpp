// Must not build: the web host reaching into the terminal host.
#include "host/terminal/painter.h"
#include "host/web/frame.h"
