// Builds: the web host sees the shared host part.
#include "host/common/typed_character.h"
#include "host/web/frame.h"
#include "host/web/keys.h"
