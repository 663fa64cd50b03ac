#include "host/terminal_host.h"

int RunInTerminal(const std::function<int(Console&)>&) { return 2; }
