#include "console/answer_reading.h"

NumberAnswer ReadNumberAnswer(std::string_view) { return {}; }
std::optional<std::string> ReadTextAnswer(std::string_view line) { return std::string(line); }
