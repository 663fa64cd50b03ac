// Must not build: a page reaching into the host.
#include "host/terminal/terminal_host.h"
#include "resistor/resistor_pages.h"
