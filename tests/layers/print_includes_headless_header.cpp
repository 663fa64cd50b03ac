// Must not build: a printer reaching into the headless host.
#include "host/headless/screenshot.h"
#include "host/print/device_printer.h"
