// The window program as shipped: nothing watches or drives its window.
#include "host/window/probe.h"

std::unique_ptr<WindowProbe> OpenWindowProbe() { return nullptr; }
