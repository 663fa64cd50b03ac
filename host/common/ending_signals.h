// Signals that end the program, caught so that the terminal can be given back
// before the program ends by them. A handler only notes the signal and wakes
// the waits through a self-pipe; every wait (keys, pauses, printing) looks at
// the note and unwinds with ProgramEnd, and main ends the process by the
// signal once the terminal is restored.
#pragma once

#include <chrono>

// Catches every signal whose default action ends the process, except the
// faults of a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, which
// cannot wait for a wait loop). A signal the program was started with
// ignored (nohup, a shell's trap '') stays ignored. Once per process; later
// calls do nothing. The handlers stay until the process exits, so a second
// hang-up cannot kill it halfway through giving the terminal back.
void CatchEndingSignals();

// For a wait that must tidy up before an ending signal ends the program (a
// print client's, which must not outlive it), in a host that catches no
// signals (headless, window): while it lives, the ending signals are caught
// as CatchEndingSignals catches them and wake the waits. When it goes, each
// gets back what it had, and one that arrived meanwhile is raised again, so
// that it ends the program as it would have, only later. Where the signals
// are caught already it changes nothing.
class EndingSignalsDeferred {
 public:
  EndingSignalsDeferred();
  ~EndingSignalsDeferred();
  EndingSignalsDeferred(const EndingSignalsDeferred&) = delete;
  EndingSignalsDeferred& operator=(const EndingSignalsDeferred&) = delete;

 private:
  bool active_ = false;
};

// Notes `signal` (SIGWINCH, SIGTSTP, SIGCONT) for TakeWatchedSignal and wakes
// the waits, after CatchEndingSignals. False, and nothing installed, when the
// signal was ignored at start (SIGTSTP in a shell without job control).
bool WatchSignal(int signal);
// True once for each arrival of a watched signal (arrivals between two calls
// count once).
bool TakeWatchedSignal(int signal);

// Readable while a caught signal has arrived that nobody has drained: poll it
// beside what is waited for. -1 before CatchEndingSignals.
int SignalWakeFd();
void DrainSignalWakeups();

// The first ending signal that has arrived, or 0.
int PendingEndingSignal();
// The exit status of a program ended by `signal`: 1 for SIGHUP (the keyboard
// has gone), else 128 + signal, what a shell shows for a process it ended.
int StatusForEndingSignal(int signal);

// Throws ProgramEnd{StatusForEndingSignal(signal)} when an ending signal has
// arrived; returns otherwise.
void EndIfSignalled();
// Sleeps for `length`, unless an ending signal arrives first: then throws as
// EndIfSignalled does, within the moment it takes to wake.
void SleepUnlessSignalled(std::chrono::milliseconds length);

// For the end of main, once the terminal is given back: when an ending
// signal other than SIGHUP ended the program, ends the process by that
// signal with its default action, so that the calling shell sees it.
// Returns otherwise (no signal, or a hang-up, which ends with status 1).
void EndByPendingSignal();
