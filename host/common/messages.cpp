#include "host/common/messages.h"

#include <cstdio>
#include <string>

void TellUser(std::string_view message, std::string_view more) {
  std::string text = "voltaquintessence: ";
  text.append(message);
  text.push_back('\n');
  text.append(more);
  // Standard error is unbuffered: one fwrite keeps the line whole.
  std::fwrite(text.data(), 1, text.size(), stderr);
}
