// Must not build: a page calling the operating system.
#include <unistd.h>

#include "resistor/resistor_pages.h"
