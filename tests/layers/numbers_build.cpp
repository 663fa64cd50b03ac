// Builds: what the number code may include.
#include <cmath>
#include <string>

#include "numbers/extended.h"
#include "numbers/number_text.h"

std::string LayerControl() { return NumberText(std::sqrt(2.0)); }
