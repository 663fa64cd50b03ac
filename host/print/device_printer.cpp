// Choosing the printer, and keeping the cause of its failure for the user.
#include "host/print/device_printer.h"

#include <time.h>

#include "host/common/messages.h"

void DevicePrinter::Send(std::string_view bytes) {
  try {
    SendToDevice(bytes);
  } catch (const DeviceFailure& failure) {
    failureCause_ = failure.cause;
    throw;
  }
}

void DevicePrinter::EndJob() {
  try {
    EndDeviceJob();
  } catch (const DeviceFailure& failure) {
    failureCause_ = failure.cause;
    throw;
  }
}

std::unique_ptr<DevicePrinter> MakePrinter(const std::string& destination) {
  if (destination.empty()) return MakeQueuePrinter();
  return MakeFilePrinter(destination);
}

void TellFailureCause(const DevicePrinter& printer) {
  if (printer.FailureCause().empty()) return;
  TellUser("printing failed: " + printer.FailureCause());
}

std::string DurationText(std::chrono::milliseconds duration) {
  const auto count = duration.count();
  if (count % 1000 != 0) return std::to_string(count) + " ms";
  return std::to_string(count / 1000) + (count == 1000 ? " second" : " seconds");
}

SigpipeHeldOff::SigpipeHeldOff() {
  sigemptyset(&sigpipe_);
  sigaddset(&sigpipe_, SIGPIPE);
  sigaddset(&sigpipe_, SIGXFSZ);
  sigset_t pending;
  sigpending(&pending);
  alreadyPending_ = sigismember(&pending, SIGPIPE) == 1 || sigismember(&pending, SIGXFSZ) == 1;
  pthread_sigmask(SIG_BLOCK, &sigpipe_, &previous_);
}

SigpipeHeldOff::~SigpipeHeldOff() {
  if (!alreadyPending_) {
    const timespec noWait{0, 0};
    while (sigtimedwait(&sigpipe_, nullptr, &noWait) > 0) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}
