#include "host/headless/headless_host.h"

#include <cerrno>
#include <cstring>

#include "app/page_loop.h"
#include "host/common/messages.h"
#include "host/headless/screen_report.h"
#include "host/headless/screenshot.h"

HeadlessHost::HeadlessHost(std::unique_ptr<KeySource> keys, const HeadlessOptions& options, std::ostream& reports)
    : keys_(std::move(keys)),
      trace_(options.trace),
      reports_(reports),
      screenshotPath_(options.screenshotPath),
      scriptName_(options.scriptName) {}

Key HeadlessHost::ReadKey(const Screen& screen, KeyWait wait) {
  if (trace_ && wait == KeyWait::FirstKeyOfAnswer) {
    if (!Report(screen, std::nullopt)) StopForLostReports();
    waitReported_ = true;
  }
  KeySource::Next next = keys_->NextKey();
  if (const Key* key = std::get_if<Key>(&next)) {
    waitReported_ = false;
    return *key;
  }
  stopped_ = true;
  if (std::holds_alternative<KeySource::End>(next)) {
    if (!waitReported_ && !Report(screen, std::nullopt)) StopForLostReports();
    throw ProgramEnd{exit_status::kClosed};
  }
  // A bad key ends the run where it stands: the reports before it are out.
  if (auto* error = std::get_if<KeyScriptError>(&next)) {
    failure_ = std::move(*error);
  } else {
    failure_ = std::get<KeySource::Unreadable>(next);
  }
  throw ProgramEnd{exit_status::kBadKeyScript};
}

int HeadlessHost::Ended(const Screen& finalScreen, int status) {
  if (!stopped_ && !Report(finalScreen, status)) {
    failure_ = ReportsLost{errno};
    status = exit_status::kReportsLost;
  }
  if (const std::string failure = Failure(); !failure.empty()) {
    TellUser(failure);
    return status;
  }
  if (!screenshotPath_.empty()) {
    std::string error;
    if (!WriteScreenshot(finalScreen, screenshotPath_, error)) {
      TellUser(error);
      if (status == 0) status = 1;
    }
  }
  return status;
}

std::string HeadlessHost::Failure() const {
  if (const auto* error = std::get_if<KeyScriptError>(&failure_)) return KeyScriptErrorText(scriptName_, *error);
  if (std::holds_alternative<KeySource::Unreadable>(failure_)) return UnreadableKeyScriptText(scriptName_);
  if (const auto* lost = std::get_if<ReportsLost>(&failure_)) {
    std::string text = "cannot write the screen report";
    if (lost->error != 0) text += std::string(": ") + std::strerror(lost->error);
    return text;
  }
  return "";
}

bool HeadlessHost::Report(const Screen& screen, std::optional<int> endedWith) {
  // The stream keeps no errno of its own; a failed write leaves the system's.
  errno = 0;
  report_.clear();
  if (anyReport_) report_ += '\n';
  AppendScreenReport(report_, screen, beeps_, endedWith);
  reports_.write(report_.data(), static_cast<std::streamsize>(report_.size()));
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
  HeadlessHost host(std::move(keys), options, reports);
  return RunProgram(host, options.printer);
}
