// Builds: the printers see the shared host part.
#include "host/common/ending_signals.h"
#include "host/print/device_printer.h"
