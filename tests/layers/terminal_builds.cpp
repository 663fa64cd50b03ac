// Builds: the terminal host sees the shared host part.
#include "host/common/typed_character.h"
#include "host/terminal/cells.h"
#include "host/terminal/keys.h"
