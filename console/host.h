// What the program needs from the machine it runs on: keys, the bell, a pause.
// The terminal and headless hosts implement it; nothing here touches the OS.
#pragma once

#include <chrono>

#include "console/key.h"

class Console;

// Thrown to end the program from wherever it stands; the page loop lets it
// pass and the host's caller turns it into the exit status.
struct ProgramEnd {
  int status;
};

namespace exit_status {
inline constexpr int kClosed = 0;         // through the closing screen
inline constexpr int kFatalError = 1;     // the fatal error report
inline constexpr int kKeyboardGone = 1;   // end of input, hang-up
inline constexpr int kBreak = 130;        // Ctrl+C during an answer
}  // namespace exit_status

class Host {
 public:
  virtual ~Host() = default;

  // Shows the console where there is a display, then waits for one key.
  // Throws ProgramEnd when no key can come any more.
  virtual Key ReadKey(const Console& console) = 0;
  // A prompt (or the fatal report) has been written and now waits for the
  // first key of its answer.
  virtual void AwaitingAnswer(const Console& console) = 0;
  virtual void Beep() = 0;
  // Shows the console now, where there is a display (before a wait that
  // reads no key, such as printing).
  virtual void Show(const Console& console) = 0;
  // Shows the console, then lets the time pass.
  virtual void Pause(const Console& console, std::chrono::milliseconds length) = 0;
  // Forgets keys that were typed before they were asked for.
  virtual void DiscardTypeahead() = 0;
};
