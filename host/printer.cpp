// Choosing the printer, and carrying bytes to a device descriptor.
#include "host/printer.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

#include "host/ending_signals.h"

namespace {

using Clock = std::chrono::steady_clock;

// Each wait for room is short, so that a device whose poll() says "ready"
// while its write says "not now" is retried at a modest pace.
constexpr std::chrono::milliseconds kLongestSingleWait{100};
constexpr timespec kPauseWhenPollLies{0, 10'000'000};

// Blocks SIGPIPE and SIGXFSZ for the current thread and swallows the ones
// that our own write raised, so that a reader that went away fails the print
// with EPIPE, and a file that may grow no more (ulimit -f) with EFBIG,
// instead of ending the program.
class SigpipeHeldOff {
 public:
  SigpipeHeldOff() {
    sigemptyset(&sigpipe_);
    sigaddset(&sigpipe_, SIGPIPE);
    sigaddset(&sigpipe_, SIGXFSZ);
    sigset_t pending;
    sigpending(&pending);
    alreadyPending_ = sigismember(&pending, SIGPIPE) == 1 || sigismember(&pending, SIGXFSZ) == 1;
    pthread_sigmask(SIG_BLOCK, &sigpipe_, &previous_);
  }
  ~SigpipeHeldOff() {
    if (!alreadyPending_) {
      const timespec noWait{0, 0};
      while (sigtimedwait(&sigpipe_, nullptr, &noWait) > 0) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  SigpipeHeldOff(const SigpipeHeldOff&) = delete;
  SigpipeHeldOff& operator=(const SigpipeHeldOff&) = delete;

 private:
  sigset_t sigpipe_;
  sigset_t previous_;
  bool alreadyPending_ = false;
};

// The fault a printer reports, named as the fatal report names it.
std::string FailureOfWrite(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:  // no room left either way
    case EFBIG:   // the file may grow no more: no room left for this sheet either
      return "Out of paper";
    case EIO:
      return "Device fault";
    default:
      return "Device I/O error";
  }
}

}  // namespace

std::unique_ptr<Printer> MakePrinter(const std::string& destination) {
  if (destination.empty()) return MakeQueuePrinter();
  return MakeFilePrinter(destination);
}

void WriteToDevice(int fd, std::string_view bytes, std::chrono::milliseconds stallLimit) {
  SigpipeHeldOff sigpipeHeldOff;
  Clock::time_point deadline = Clock::now() + stallLimit;
  bool pollSaidReady = false;
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      // The limit is on a device that takes nothing, not on a slow one.
      deadline = Clock::now() + stallLimit;
      pollSaidReady = false;
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) throw PrinterFailure{FailureOfWrite(errno)};

    // The device takes nothing just now: wait for room, but not forever.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) throw PrinterFailure{"Device timeout"};
    if (pollSaidReady) nanosleep(&kPauseWhenPollLies, nullptr);
    // A signal that ends the program wakes this wait at once.
    pollfd waits[2] = {{fd, POLLOUT, 0}, {SignalWakeFd(), POLLIN, 0}};
    const int ready = poll(waits, waits[1].fd >= 0 ? 2 : 1, static_cast<int>(std::min(left, kLongestSingleWait).count()));
    if (ready < 0 && errno != EINTR) throw PrinterFailure{FailureOfWrite(errno)};
    EndIfSignalled();
    // POLLERR or POLLHUP also count as ready: the next write names the fault.
    pollSaidReady = ready > 0 && waits[0].revents != 0;
  }
}
