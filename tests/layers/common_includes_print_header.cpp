// Must not build: the shared host part reaching up into the printers.
#include "host/common/messages.h"
#include "host/print/device_printer.h"
