// Builds: what the one-shot commands may include.
#include "commands/one_shot.h"
#include "numbers/extended.h"
#include "standards/colour_code.h"
