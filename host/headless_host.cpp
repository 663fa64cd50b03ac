#include "host/headless_host.h"

#include <iostream>

#include "app/page_loop.h"
#include "console/console.h"
#include "host/screen_report.h"
#include "host/screenshot.h"

HeadlessHost::HeadlessHost(std::vector<Key> keys, bool trace, std::ostream& reports)
    : keys_(std::move(keys)), trace_(trace), reports_(reports) {}

Key HeadlessHost::ReadKey(const Console& console) {
  if (next_ < keys_.size()) {
    waitReported_ = false;
    return keys_[next_++];
  }
  if (!waitReported_) Report(console, std::nullopt);
  scriptRanOut_ = true;
  throw ProgramEnd{exit_status::kClosed};
}

void HeadlessHost::AwaitingAnswer(const Console& console) {
  if (!trace_) return;
  Report(console, std::nullopt);
  waitReported_ = true;
}

void HeadlessHost::Finish(const Console& console, int status) {
  if (!scriptRanOut_) Report(console, status);
}

void HeadlessHost::Report(const Console& console, std::optional<int> endedWith) {
  if (anyReport_) reports_ << '\n';
  reports_ << ScreenReport(console, endedWith);
  reports_.flush();
  anyReport_ = true;
}

int RunHeadless(std::vector<Key> keys, const HeadlessOptions& options, std::ostream& reports) {
  HeadlessHost host(std::move(keys), options.trace, reports);
  Console console(host);
  if (options.printer) console.AttachPrinter(*options.printer);
  int status = RunProgram(console);
  host.Finish(console, status);
  if (!options.screenshotPath.empty()) {
    std::string error;
    if (!WriteScreenshot(console.screen(), options.screenshotPath, error)) {
      std::cerr << "voltaquintessence: " << error << '\n';
      if (status == 0) status = 1;
    }
  }
  return status;
}
