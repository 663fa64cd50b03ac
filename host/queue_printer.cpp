// The system's default print queue as the printer, through the `lp` client.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <optional>

#include "host/ending_signals.h"
#include "host/printer.h"

namespace {

using Clock = std::chrono::steady_clock;

// lp spools the job with the print server and returns; a server that does
// not answer in this time is treated as a printer that is not ready.
constexpr std::chrono::seconds kSubmitLimit{30};
constexpr std::chrono::milliseconds kExitPollInterval{5};

// The whole command, fixed: nothing from the user or the environment goes
// into it. -s keeps lp from announcing the request id.
constexpr const char* kLpCommand[] = {"lp", "-s", "-t", "Resistor colour code table"};

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// Starts lp with `jobInput` as its standard input and its output thrown
// away, so that nothing it says mixes with ours. Returns its pid, or nothing
// when it cannot be started.
std::optional<pid_t> StartLp(int jobInput) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, jobInput, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  // lp starts with the signals as a fresh program would have them, whatever
  // this one has blocked or ignored, and in a session of its own: without a
  // controlling terminal it cannot ask for a password on the screen we draw.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  sigset_t sigpipe;
  sigemptyset(&sigpipe);
  sigaddset(&sigpipe, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &sigpipe);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

  char* argv[std::size(kLpCommand) + 1];
  for (std::size_t i = 0; i < std::size(kLpCommand); ++i) argv[i] = const_cast<char*>(kLpCommand[i]);
  argv[std::size(kLpCommand)] = nullptr;

  pid_t pid = 0;
  const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return std::nullopt;
  return pid;
}

// Waits for lp to end, but not past `deadline`. Returns its wait status, or
// nothing when it is still running then.
std::optional<int> AwaitExit(pid_t pid, Clock::time_point deadline) {
  while (true) {
    int status = 0;
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) return status;
    if (ended < 0 && errno != EINTR) return W_EXITCODE(255, 0);  // lost: count it as a failed run
    if (Clock::now() >= deadline) return std::nullopt;
    SleepUnlessSignalled(kExitPollInterval);
  }
}

void Stop(pid_t pid) {
  kill(pid, SIGKILL);
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// One job: lp reads it to the end and hands it to the print server.
void SubmitJob(std::string_view job) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw PrinterFailure{"Device unavailable"};
  Descriptor readEnd(ends[0]);
  Descriptor writeEnd(ends[1]);
  const std::optional<pid_t> lp = StartLp(readEnd.get());
  readEnd.Close();
  if (!lp) throw PrinterFailure{"Device unavailable"};

  fcntl(writeEnd.get(), F_SETFL, O_NONBLOCK);
  try {
    WriteToDevice(writeEnd.get(), job, kPrinterStallLimit);
  } catch (...) {
    // lp has not seen the end of the job, so it must not submit a part
    // (a failure, or a signal that ends the program).
    Stop(*lp);
    throw;
  }
  writeEnd.Close();

  std::optional<int> status;
  try {
    status = AwaitExit(*lp, Clock::now() + kSubmitLimit);
  } catch (...) {
    Stop(*lp);
    throw;
  }
  if (!status) {
    Stop(*lp);
    throw PrinterFailure{"Device timeout"};
  }
  if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0) return;
  // 127 is how a child that could not run the program reports it.
  if (WIFEXITED(*status) && WEXITSTATUS(*status) == 127) throw PrinterFailure{"Device unavailable"};
  throw PrinterFailure{"Device I/O error"};
}

class QueuePrinter final : public Printer {
 public:
  void Send(std::string_view bytes) override { job_.append(bytes); }

  void EndJob() override {
    if (job_.empty()) return;
    std::string job;
    job.swap(job_);  // a failed job is not sent again with the next one
    SubmitJob(job);
  }

 private:
  std::string job_;
};

}  // namespace

std::unique_ptr<Printer> MakeQueuePrinter() { return std::make_unique<QueuePrinter>(); }
