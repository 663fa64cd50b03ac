// The printers of this machine: a file or device path, or the system's
// default print queue reached through the standard `lp` client. Each keeps
// the cause of its failure in the system's own words, for the user to read
// once the terminal is given back.
#pragma once

#include <signal.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "console/printer.h"

// How long a device may take no data at all before printing stops with
// "Device timeout": long enough for a slow printer, short enough that a
// printer nobody reads does not hang the program.
inline constexpr std::chrono::milliseconds kPrinterStallLimit{5000};

// A printer failure as the host throws it: `message` for the fatal report,
// `cause` for the user, e.g. {"Device unavailable",
// "/tmp/out/table.txt: No such file or directory"}.
struct DeviceFailure : PrinterFailure {
  std::string cause;
};

// A printer of this machine. Send and EndJob pass a failure on to the
// caller (as PrinterFailure, which the fatal report names) after keeping its
// cause.
class DevicePrinter : public Printer {
 public:
  void Send(std::string_view bytes) final;
  void EndJob() final;

  // The cause of the failure that stopped printing, or "" while nothing has
  // failed:
  //   "/tmp/out/table.txt: No such file or directory"
  //   "lp: Error - No default destination."
  //   "lp not found"
  const std::string& FailureCause() const { return failureCause_; }

 protected:
  // What Send and EndJob do; a failure is thrown as DeviceFailure.
  virtual void SendToDevice(std::string_view bytes) = 0;
  virtual void EndDeviceJob() = 0;

 private:
  std::string failureCause_;
};

// The printer of `--printer DEST`: an empty destination is the default print
// queue (MakeQueuePrinter), anything else a file or device path
// (MakeFilePrinter). Nothing is opened or started here.
//   MakePrinter("")           -> one `lp` job per EndJob
//   MakePrinter("/dev/usb/lp0") -> bytes straight to the device
std::unique_ptr<DevicePrinter> MakePrinter(const std::string& destination);

// A file or device path, opened for writing (created or truncated, mode 0666
// less the umask) at the first Send and never before, so a run that prints
// nothing leaves the path alone. It stays open until the printer is
// destroyed, so every job of a run goes to the same file one after the other.
// The bytes reach it exactly as sent (CR LF line ends: it stands for the line
// printer). Each Send reaches the descriptor before it returns; EndJob has
// nothing left to flush. Failures, each with the path and the system's error
// text as its cause:
//   the path cannot be opened (missing folder, FIFO with no reader, ...)
//                                        -> "Device unavailable"
//   ENOSPC (e.g. /dev/full)              -> "Out of paper"
//   no data taken for `stallLimit`       -> "Device timeout"
//   EIO (e.g. a terminal that hung up)   -> "Device fault"
//   any other error (a FIFO whose reader left, ...) -> "Device I/O error"
std::unique_ptr<DevicePrinter> MakeFilePrinter(const std::string& path,
                                               std::chrono::milliseconds stallLimit = kPrinterStallLimit);

// How long the print client may take.
struct QueueLimits {
  // lp takes no data of the job for this long.
  std::chrono::milliseconds stall = kPrinterStallLimit;
  // lp has the whole job but has not finished: it spools the job with the
  // print server and returns, so a server that does not answer in this time
  // is treated as a printer that is not ready.
  std::chrono::milliseconds submit{30'000};
  // lpoptions, asked which queue the job goes to, has not answered.
  std::chrono::milliseconds query{5'000};
};

// The system's default print queue: the bytes of a job are kept until
// EndJob, which runs `lp -s -t "Resistor colour code table"` with the job on
// its standard input. lp is looked for on the PATH as the user has it and
// runs with the user's environment, so LPDEST, PRINTER and CUPS_SERVER keep
// their meaning; it runs in a session of its own, and whatever is left of
// its process group when lp ends or is stopped is stopped too, and waited
// for until each of its processes is gone. An ending signal stops lp at
// once, in every host; where the host catches no signals, the signal then
// ends the program as it would have.
//
// Line ends: the job goes as sent (CR LF) to every queue but one. The
// text-only queue of cups-filters (make and model "Generic Text-Only
// Printer") gets LF alone: its filter texttotext ends the line at the CR,
// then writes the left margin once for the LF and once more for the text, so
// that with CR LF every line after the first comes out shifted by the
// margin. Which queue the job goes to is asked of `lpoptions` (same PATH,
// same environment); where that cannot be told, CR LF goes.
//
// Each EndJob with bytes is one job; bytes not yet ended when the printer is
// destroyed are never sent. Failures, all at EndJob, with their causes:
//   lp not on the PATH                   -> "Device unavailable", "lp not found"
//   lp found but not startable           -> "Device unavailable", "/usr/bin/lp: Permission denied"
//   lp exits 127 (a wrapper without its program) -> "Device unavailable", lp's own words
//   lp exits non-zero, is killed, stops reading the job, or ends unseen
//   (this program was started with SIGCHLD ignored)
//                                        -> "Device I/O error", lp's own
//                                           standard error ("lp: Error - No
//                                           default destination.") or what
//                                           happened to it
//   lp takes no data, or does not finish, within `limits`
//                                        -> "Device timeout"
std::unique_ptr<DevicePrinter> MakeQueuePrinter(const QueueLimits& limits = {});

// One line on `errors` with the printer's failure cause, when it failed:
//   "voltaquintessence: printing failed: lp: Error - No default destination."
// Nothing when it did not. Called once the terminal is given back.
void TellFailureCause(const DevicePrinter& printer);

// "5 seconds", "1 second", "200 ms": a limit as a cause names it.
std::string DurationText(std::chrono::milliseconds duration);

// Blocks SIGPIPE for the current thread while it lives and swallows the one
// that our own write raised, so that a reader that went away fails the print
// with EPIPE instead of killing the program.
class SigpipeHeldOff {
 public:
  SigpipeHeldOff();
  ~SigpipeHeldOff();
  SigpipeHeldOff(const SigpipeHeldOff&) = delete;
  SigpipeHeldOff& operator=(const SigpipeHeldOff&) = delete;

 private:
  sigset_t sigpipe_;
  sigset_t previous_;
  bool alreadyPending_ = false;
};
