// Builds: the headless host sees the shared part and the pages.
#include "app/page_loop.h"
#include "host/common/key_script.h"
#include "host/headless/headless_host.h"
