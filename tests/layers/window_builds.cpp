// Builds: the window host sees the shared host part.
#include "host/common/typed_character.h"
#include "host/window/geometry.h"
