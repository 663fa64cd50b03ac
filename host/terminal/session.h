// The terminal session: everything the program does to the terminal (raw
// modes, the alternate screen, the keypad, the signals it watches), undone
// on every way out, a crash or a fault signal included.
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

#include "host/terminal/terminfo.h"

// Writes all of `bytes` to the terminal (standard output), waiting for room
// as long as it takes; false when the terminal has gone.
bool WriteToTerminal(std::string_view bytes);

// Leave, which the destructor calls, gives the terminal back as it was, so
// every way out (return, exception, ending signal) restores it. Ctrl+Z
// leaves and enters again. A crash or a fault signal (SIGSEGV, SIGABRT, ...)
// cannot wait for a destructor: its handler sends the same strings and puts
// the modes back, then lets the signal end the program as it would have.
class TerminalSession {
 public:
  // Throws std::runtime_error with a one-line reason, having changed nothing,
  // when standard input and output are not a usable terminal.
  TerminalSession();
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  const TerminalCapabilities& capabilities() const { return capabilities_; }
  // The terminal's suspend character (Ctrl+Z), or -1 when it has none or
  // the program cannot be suspended (no job control).
  int suspendByte() const { return suspendByte_; }

  // Raw modes; then the alternate screen and the keypad as soon as
  // `enterStrings` is written (with the first frame, in the same write).
  // `Leave` undoes them.
  void Enter();
  const std::string& enterStrings() const { return enterStrings_; }
  // Everything before `rest` (the painter's last bytes) goes out first.
  void Leave(const std::string& rest);
  // Only the modes again, after someone else changed them (SIGCONT).
  void SetModes();

 private:
  termios savedModes_{};
  termios rawModes_{};
  TerminalCapabilities capabilities_;
  std::string enterStrings_;
  std::string leaveStrings_;
  int suspendByte_ = -1;
  bool entered_ = false;
};
