#include "console/fatal_error.h"

#include <cassert>
#include <cctype>
#include <chrono>

namespace {

constexpr std::string_view kModuleName = "VOLTAQ";
constexpr std::chrono::milliseconds kPauseBeforeWaiting{500};

[[maybe_unused]] bool IsLocation(std::string_view location) {
  if (location.size() != 9 || location[4] != ':') return false;
  for (std::size_t i = 0; i < location.size(); ++i) {
    const char c = location[i];
    if (i != 4 && !(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

// Steps 2 and 3 (see the header): the request for a key, the wait, the end.
[[noreturn]] void WaitForKeyAndEnd(Console& console, int status) {
  console.NewLine();
  console.Write("Hit any key to return to system");
  console.Pause(kPauseBeforeWaiting);
  console.DiscardTypeahead();
  console.ReadKey(KeyWait::FirstKeyOfAnswer);
  console.NewLine();
  console.ReturnToTextMode();
  throw ProgramEnd{status};
}

}  // namespace

void FatalError(Console& console, std::string_view message, std::string_view location) {
  assert(IsLocation(location) && "location must read XXXX:XXXX in upper-case hexadecimal");
  console.SetInsertMode(false);
  // Step 1. Each piece goes by the text rule on its own, so a long report
  // breaks between pieces rather than inside them.
  console.NewLine();
  console.Write(message);
  console.Write(" in ");
  console.Write("module ");
  console.Write(kModuleName);
  console.Write(" at address ");
  console.Write(location);
  console.NewLine();
  WaitForKeyAndEnd(console, exit_status::kFatalError);
}

void BreakProgram(Console& console) {
  // Step 1 for Ctrl+C.
  console.SetInsertMode(false);
  console.DiscardTypeahead();
  console.Write("*Break*");
  WaitForKeyAndEnd(console, exit_status::kBreak);
}
