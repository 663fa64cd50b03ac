// Runs the program with no terminal: keys from a key script as the program
// asks for them, screen reports on an output stream, the bell and pauses
// taking no time.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "console/host.h"
#include "host/key_script.h"

class Printer;

struct HeadlessOptions {
  bool trace = false;
  std::string screenshotPath;  // empty: none
  Printer* printer = nullptr;  // where printed lines go
  std::string scriptName = "standard input";  // for messages about the script
};

namespace exit_status {
inline constexpr int kBadKeyScript = 2;  // a bad key, or a script that cannot be read
inline constexpr int kReportsLost = 1;   // a report could not be written in full
}  // namespace exit_status

class HeadlessHost : public Host {
 public:
  HeadlessHost(std::unique_ptr<KeySource> keys, bool trace, std::ostream& reports);

  // Gives the next key of the script, waiting for it on a stream. When the
  // script has run out, writes the report of this wait (once) and ends the
  // program with status 0; a bad key or a script that cannot be read ends it
  // with status 2, a report that cannot be written with status 1.
  Key ReadKey(const Console& console) override;
  void AwaitingAnswer(const Console& console) override;
  void Beep() override {}
  void Show(const Console&) override {}
  void Pause(const Console&, std::chrono::milliseconds) override {}
  // No key is ever typed ahead: each is pressed when it is asked for.
  void DiscardTypeahead() override {}

  // The report of the end, unless the run already stopped (the script ran
  // out, or a failure below). Returns the run's exit status: `status`, or 1
  // when that report cannot be written.
  int Finish(const Console& console, int status);

  // Why the run stopped short, as one line for standard error (`scriptName`
  // names the script), or empty when it did not.
  std::string Failure(std::string_view scriptName) const;

 private:
  struct ReportsLost {
    int error;  // errno
  };
  // Writes a report and flushes it; false when it did not all get out.
  bool Report(const Console& console, std::optional<int> endedWith);
  [[noreturn]] void StopForLostReports();

  std::unique_ptr<KeySource> keys_;
  bool trace_;
  std::ostream& reports_;
  bool anyReport_ = false;
  bool waitReported_ = false;  // this wait already has its trace report
  bool stopped_ = false;       // the run ended in ReadKey or on a lost report
  std::variant<std::monostate, KeyScriptError, KeySource::Unreadable, ReportsLost> failure_;
};

// The whole headless run: runs the program on the keys as they come and
// writes the reports and the screenshot. A failure of the run is said on
// standard error, and then no screenshot is written. Returns the exit status.
int RunHeadless(std::unique_ptr<KeySource> keys, const HeadlessOptions& options, std::ostream& reports);
