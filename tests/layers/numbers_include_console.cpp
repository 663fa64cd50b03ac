// Must not build: the number code drawing on the screen.
#include "console/screen.h"
#include "numbers/number_text.h"
