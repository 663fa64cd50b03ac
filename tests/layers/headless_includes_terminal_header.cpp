// Must not build: one host reaching into another.
#include "host/headless/headless_host.h"
#include "host/terminal/terminal_host.h"
