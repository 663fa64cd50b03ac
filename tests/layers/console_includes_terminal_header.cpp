// Must not build: the console setting terminal modes.
#include "console/screen.h"
#include <termios.h>
