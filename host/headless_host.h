// Runs the program with no terminal: keys from a parsed key script, screen
// reports on an output stream, the bell and pauses taking no time.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "console/host.h"

class Printer;

struct HeadlessOptions {
  bool trace = false;
  std::string screenshotPath;  // empty: none
  Printer* printer = nullptr;  // where printed lines go
};

class HeadlessHost : public Host {
 public:
  HeadlessHost(std::vector<Key> keys, bool trace, std::ostream& reports);

  // Gives the next key of the script. When the script has run out, writes
  // the report of this wait (once) and ends the program with status 0.
  Key ReadKey(const Console& console) override;
  void AwaitingAnswer(const Console& console) override;
  void Beep() override {}
  void Show(const Console&) override {}
  void Pause(const Console&, std::chrono::milliseconds) override {}
  // No key is ever typed ahead: each is pressed when it is asked for.
  void DiscardTypeahead() override {}

  // The report of the end, unless the program stopped because the script ran out.
  void Finish(const Console& console, int status);

 private:
  void Report(const Console& console, std::optional<int> endedWith);

  std::vector<Key> keys_;
  std::size_t next_ = 0;
  bool trace_;
  std::ostream& reports_;
  bool anyReport_ = false;
  bool waitReported_ = false;  // this wait already has its trace report
  bool scriptRanOut_ = false;
};

// The whole headless run: parses nothing, runs the program on the keys and
// writes the reports and the screenshot. Returns the exit status.
int RunHeadless(std::vector<Key> keys, const HeadlessOptions& options, std::ostream& reports);
