// Noting ending signals and waking the waits: the handler, the self-pipe and
// the ending by the signal itself.
#include "host/common/ending_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "console/host.h"

namespace {

// A handler may only set flags and write to the pipe, so these few values
// are global.
volatile sig_atomic_t gEndingSignal = 0;
volatile sig_atomic_t gWatched[NSIG] = {};
volatile sig_atomic_t gArrived[NSIG] = {};
int gWake[2] = {-1, -1};

// Faults are left to the crash handler of the terminal host; SIGKILL and
// SIGSTOP cannot be caught; the rest of the signals whose default ends the
// process are listed here (the real-time ones are added in a loop).
constexpr int kEndingSignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM,  SIGXCPU,
    SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,  SIGIO,   SIGPWR,  SIGSTKFLT,
};

extern "C" void NoteSignal(int signal) {
  const int savedErrno = errno;
  if (gWatched[signal]) {
    gArrived[signal] = 1;
  } else if (gEndingSignal == 0) {
    gEndingSignal = signal;  // the first one decides how the program ends
  }
  // The byte wakes a poll() that has not started yet as well as one that is
  // blocked, so no signal is lost between looking at the flags and waiting.
  if (gWake[1] >= 0) {
    const char byte = 0;
    [[maybe_unused]] const auto written = write(gWake[1], &byte, 1);
  }
  errno = savedErrno;
}

// Installs NoteSignal for `signal`, keeping in `before` (when given) what it
// replaced. False when the signal stays as it was.
bool Catch(int signal, struct sigaction* before = nullptr) {
  struct sigaction action{};
  sigemptyset(&action.sa_mask);
  action.sa_handler = NoteSignal;
  action.sa_flags = 0;  // no SA_RESTART: a blocked call returns and its loop looks at the flags
  struct sigaction previous{};
  if (sigaction(signal, &action, &previous) != 0) return false;
  if (before != nullptr) *before = previous;
  if (previous.sa_handler != SIG_IGN) return true;
  // Ignored at start (nohup, a shell's trap ''): it stays ignored. The
  // moment in between only notes an arrival that the parent meant to ignore.
  sigaction(signal, &previous, nullptr);
  return false;
}

}  // namespace

void CatchEndingSignals() {
  if (gWake[0] >= 0) return;
  if (pipe2(gWake, O_NONBLOCK | O_CLOEXEC) != 0) gWake[0] = gWake[1] = -1;
  for (const int signal : kEndingSignals) Catch(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) Catch(signal);
}

bool WatchSignal(int signal) {
  if (signal <= 0 || signal >= NSIG) return false;
  gWatched[signal] = 1;
  if (Catch(signal)) return true;
  gWatched[signal] = 0;
  return false;
}

bool TakeWatchedSignal(int signal) {
  if (signal <= 0 || signal >= NSIG || !gArrived[signal]) return false;
  gArrived[signal] = 0;
  return true;
}

int SignalWakeFd() { return gWake[0]; }

void DrainSignalWakeups() {
  if (gWake[0] < 0) return;
  char drained[64];
  while (read(gWake[0], drained, sizeof drained) > 0) {
  }
}

int PendingEndingSignal() { return gEndingSignal; }

int StatusForEndingSignal(int signal) { return signal == SIGHUP ? exit_status::kKeyboardGone : 128 + signal; }

void EndIfSignalled() {
  if (gEndingSignal != 0) throw ProgramEnd{StatusForEndingSignal(gEndingSignal)};
}

void SleepUnlessSignalled(std::chrono::milliseconds length) {
  EndIfSignalled();
  pollfd wake{gWake[0], POLLIN, 0};
  // Without the pipe poll() only sleeps; a signal still cuts it short.
  poll(&wake, gWake[0] >= 0 ? 1 : 0, static_cast<int>(length.count()));
  EndIfSignalled();
}

void EndByPendingSignal() {
  const int signal = gEndingSignal;
  if (signal == 0 || signal == SIGHUP) return;
  struct sigaction action{};
  sigemptyset(&action.sa_mask);
  action.sa_handler = SIG_DFL;
  sigaction(signal, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
}

namespace {

// What the ending signals had before an EndingSignalsDeferred caught them.
struct sigaction gBeforeDeferred[NSIG];
bool gDeferredCaught[NSIG] = {};
// The deferrals' own self-pipe, made at the first and kept: a handler that
// is still running in another thread when one ends writes to it, never to
// a descriptor that has been closed and perhaps given to another file.
int gDeferredWake[2] = {-1, -1};

}  // namespace

EndingSignalsDeferred::EndingSignalsDeferred() {
  if (gWake[0] >= 0) return;  // caught already, for good or by an outer one
  if (gDeferredWake[0] < 0 && pipe2(gDeferredWake, O_NONBLOCK | O_CLOEXEC) != 0) {
    gDeferredWake[0] = gDeferredWake[1] = -1;
    return;
  }
  gWake[0] = gDeferredWake[0];
  gWake[1] = gDeferredWake[1];
  DrainSignalWakeups();
  active_ = true;
  const auto defer = [](int signal) { gDeferredCaught[signal] = Catch(signal, &gBeforeDeferred[signal]); };
  for (const int signal : kEndingSignals) defer(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) defer(signal);
}

EndingSignalsDeferred::~EndingSignalsDeferred() {
  if (!active_) return;
  for (int signal = 1; signal < NSIG; ++signal) {
    if (gDeferredCaught[signal]) sigaction(signal, &gBeforeDeferred[signal], nullptr);
    gDeferredCaught[signal] = false;
  }
  gWake[0] = gWake[1] = -1;
  const int arrived = gEndingSignal;
  gEndingSignal = 0;
  // Now it does what it would have done on arrival.
  if (arrived != 0) raise(arrived);
}
