#include "console/number_reading.h"

NumberReading ReadNumber(std::string_view) { return {}; }
