// Builds: what the hosts share may include.
#include <unistd.h>

#include "console/host.h"
#include "host/common/codepage437.h"
#include "host/common/messages.h"
