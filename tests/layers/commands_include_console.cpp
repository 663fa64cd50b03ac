// Must not build: the one-shot commands drawing on the screen.
#include "commands/one_shot.h"
#include "console/console.h"
