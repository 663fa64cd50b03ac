// Where printed lines go. The console formats the lines; a printer only
// carries bytes to its device and reports failures.
#pragma once

#include <string>
#include <string_view>

// Thrown by a printer; `message` is what the fatal report says:
// "Device unavailable", "Device timeout", "Out of paper", "Device fault" or
// "Device I/O error".
struct PrinterFailure {
  std::string message;
};

class Printer {
 public:
  virtual ~Printer() = default;
  // Sends bytes, opening the device on first use.
  virtual void Send(std::string_view bytes) = 0;
  // A page has sent its last line: a print queue submits the job now.
  virtual void EndJob() = 0;
};
