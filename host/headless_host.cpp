#include "host/headless_host.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "app/page_loop.h"
#include "console/console.h"
#include "host/screen_report.h"
#include "host/screenshot.h"

HeadlessHost::HeadlessHost(std::unique_ptr<KeySource> keys, bool trace, std::ostream& reports)
    : keys_(std::move(keys)), trace_(trace), reports_(reports) {}

Key HeadlessHost::ReadKey(const Console& console) {
  KeySource::Next next = keys_->NextKey();
  if (const Key* key = std::get_if<Key>(&next)) {
    waitReported_ = false;
    return *key;
  }
  stopped_ = true;
  if (std::holds_alternative<KeySource::End>(next)) {
    if (!waitReported_ && !Report(console, std::nullopt)) StopForLostReports();
    throw ProgramEnd{exit_status::kClosed};
  }
  if (auto* error = std::get_if<KeyScriptError>(&next)) {
    failure_ = std::move(*error);
  } else {
    failure_ = std::get<KeySource::Unreadable>(next);
  }
  throw ProgramEnd{exit_status::kBadKeyScript};
}

void HeadlessHost::AwaitingAnswer(const Console& console) {
  if (!trace_) return;
  if (!Report(console, std::nullopt)) StopForLostReports();
  waitReported_ = true;
}

int HeadlessHost::Finish(const Console& console, int status) {
  if (stopped_) return status;
  stopped_ = true;
  if (!Report(console, status)) {
    failure_ = ReportsLost{errno};
    return exit_status::kReportsLost;
  }
  return status;
}

std::string HeadlessHost::Failure(std::string_view scriptName) const {
  if (const auto* error = std::get_if<KeyScriptError>(&failure_)) return KeyScriptErrorText(scriptName, *error);
  if (std::holds_alternative<KeySource::Unreadable>(failure_)) return UnreadableKeyScriptText(scriptName);
  if (const auto* lost = std::get_if<ReportsLost>(&failure_)) {
    return std::string("cannot write the screen report") + (lost->error ? ": " + std::string(std::strerror(lost->error)) : "");
  }
  return "";
}

bool HeadlessHost::Report(const Console& console, std::optional<int> endedWith) {
  // The stream keeps no errno of its own; a failed write leaves the system's.
  errno = 0;
  if (anyReport_) reports_ << '\n';
  reports_ << ScreenReport(console, endedWith);
  // Flushed before the next wait, so that a driver reading the reports can
  // answer this one.
  reports_.flush();
  anyReport_ = true;
  return static_cast<bool>(reports_);
}

void HeadlessHost::StopForLostReports() {
  stopped_ = true;
  failure_ = ReportsLost{errno};
  throw ProgramEnd{exit_status::kReportsLost};
}

int RunHeadless(std::unique_ptr<KeySource> keys, const HeadlessOptions& options, std::ostream& reports) {
  HeadlessHost host(std::move(keys), options.trace, reports);
  Console console(host);
  if (options.printer) console.AttachPrinter(*options.printer);
  const int status = host.Finish(console, RunProgram(console));
  if (const std::string failure = host.Failure(options.scriptName); !failure.empty()) {
    std::cerr << "voltaquintessence: " << failure << '\n';
    return status;
  }
  if (!options.screenshotPath.empty()) {
    std::string error;
    if (!WriteScreenshot(console.screen(), options.screenshotPath, error)) {
      std::cerr << "voltaquintessence: " << error << '\n';
      return status == 0 ? 1 : status;
    }
  }
  return status;
}
