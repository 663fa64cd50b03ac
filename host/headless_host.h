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
  // `screenshotPath` empty: no screenshot at the end.
  HeadlessHost(std::vector<Key> keys, bool trace, std::ostream& reports, std::string screenshotPath = "");

  // Gives the next key of the script. When the script has run out, writes
  // the report of this wait (once) and ends the program with status 0.
  // With tracing, the first key of an answer is reported before it is taken.
  Key ReadKey(const Screen& screen, KeyWait wait) override;
  void Beep() override { ++beeps_; }
  void Show(const Screen&) override {}
  void Pause(const Screen&, std::chrono::milliseconds) override {}
  // No key is ever typed ahead: each is pressed when it is asked for.
  void DiscardTypeahead() override {}

  // The report of the end, unless the program stopped because the script ran
  // out; then the screenshot.
  int Ended(const Screen& finalScreen, int status) override;
  int beeps() const { return beeps_; }

 private:
  void Report(const Screen& screen, std::optional<int> endedWith);

  std::vector<Key> keys_;
  std::size_t next_ = 0;
  bool trace_;
  std::ostream& reports_;
  std::string screenshotPath_;
  int beeps_ = 0;
  bool anyReport_ = false;
  bool waitReported_ = false;  // this wait already has its trace report
  bool scriptRanOut_ = false;
};

// The whole headless run: parses nothing, runs the program on the keys and
// writes the reports and the screenshot. Returns the exit status.
int RunHeadless(std::vector<Key> keys, const HeadlessOptions& options, std::ostream& reports);
