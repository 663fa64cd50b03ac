// Must not build: the console setting terminal modes.
#include <termios.h>

#include "console/screen.h"
