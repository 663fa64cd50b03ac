// Must not build: a page reaching into the host.
#include "resistor/resistor_pages.h"
#include "host/terminal_host.h"
