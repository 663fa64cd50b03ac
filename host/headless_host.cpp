/*
 * Replays a list of keys held in memory and writes screen reports to a stream. ReadKey hands the
 * keys out in order and throws ProgramEnd once they are used up, after setting scriptRanOut_ so
 * that Ended does not report the same end again.
 */
#include "host/headless_host.h"

#include <cstdio>
#include <ostream>

#include "app/page_loop.h"
#include "host/screen_report.h"
#include "host/screenshot.h"

HeadlessHost::HeadlessHost(std::vector<Key> keys, bool trace, std::ostream& reports, std::string screenshotPath)
    : keys_(std::move(keys)), trace_(trace), reports_(reports), screenshotPath_(std::move(screenshotPath)) {}

Key HeadlessHost::ReadKey(const Screen& screen, KeyWait wait) {
  if (trace_ && wait == KeyWait::FirstKeyOfAnswer) {
    Report(screen, std::nullopt);
    waitReported_ = true;
  }
  if (next_ < keys_.size()) {
    waitReported_ = false;
    return keys_[next_++];
  }
  // With tracing, the first wait of an answer was reported above; a later key of the answer, or a
  // run without tracing, is reported here.
  if (!waitReported_) Report(screen, std::nullopt);
  scriptRanOut_ = true;
  throw ProgramEnd{exit_status::kClosed};
}

int HeadlessHost::Ended(const Screen& finalScreen, int status) {
  if (!scriptRanOut_) Report(finalScreen, status);
  if (!screenshotPath_.empty()) {
    std::string error;
    if (!WriteScreenshot(finalScreen, screenshotPath_, error)) {
      std::fprintf(stderr, "voltaquintessence: %s\n", error.c_str());
      // Only a status of 0 becomes 1; a nonzero status from the program is kept.
      if (status == 0) status = 1;
    }
  }
  return status;
}

void HeadlessHost::Report(const Screen& screen, std::optional<int> endedWith) {
  if (anyReport_) reports_ << '\n';
  reports_ << ScreenReport(screen, beeps_, endedWith);
  // Flushed so that a reader sees this report before the run goes on.
  reports_.flush();
  anyReport_ = true;
}

int RunHeadless(std::vector<Key> keys, const HeadlessOptions& options, std::ostream& reports) {
  HeadlessHost host(std::move(keys), options.trace, reports, options.screenshotPath);
  return RunProgram(host, options.printer);
}
