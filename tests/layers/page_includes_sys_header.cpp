// Must not build: a page asking the operating system about files.
#include <sys/stat.h>

#include "resistor/resistor_pages.h"
