// A file or device path as the printer.
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "host/printer.h"

namespace {

class FilePrinter final : public Printer {
 public:
  FilePrinter(std::string path, std::chrono::milliseconds stallLimit)
      : path_(std::move(path)), stallLimit_(stallLimit) {}
  ~FilePrinter() override {
    if (fd_ >= 0) close(fd_);
  }
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  void Send(std::string_view bytes) override {
    if (fd_ < 0) Open();
    WriteToDevice(fd_, bytes, stallLimit_);
  }

  // Every Send has already reached the descriptor.
  void EndJob() override {}

 private:
  void Open() {
    // Non-blocking, so that a FIFO with no reader refuses at once instead of
    // waiting for one forever, and a device that takes nothing is noticed by
    // the stall limit; O_NOCTTY, so that a terminal named as the printer
    // does not become the program's controlling terminal.
    do {
      fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) throw PrinterFailure{"Device unavailable"};
  }

  std::string path_;
  std::chrono::milliseconds stallLimit_;
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<Printer> MakeFilePrinter(const std::string& path, std::chrono::milliseconds stallLimit) {
  return std::make_unique<FilePrinter>(path, stallLimit);
}
