// The printers of this machine: a file or device path, or the system's
// default print queue reached through the standard `lp` client.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "console/printer.h"

// How long a device may take no data at all before printing stops with
// "Device timeout": long enough for a slow printer, short enough that a
// printer nobody reads does not hang the program.
inline constexpr std::chrono::milliseconds kPrinterStallLimit{5000};

// The printer of `--printer DEST`: an empty destination is the default print
// queue (MakeQueuePrinter), anything else a file or device path
// (MakeFilePrinter). Nothing is opened or started here.
//   MakePrinter("")           -> one `lp` job per EndJob
//   MakePrinter("/dev/usb/lp0") -> bytes straight to the device
std::unique_ptr<Printer> MakePrinter(const std::string& destination);

// A file or device path, opened for writing (created or truncated, mode 0666
// less the umask) at the first Send and never before, so a run that prints
// nothing leaves the path alone. It stays open until the printer is
// destroyed, so every job of a run goes to the same file one after the other.
// Each Send reaches the descriptor before it returns; EndJob has nothing left
// to flush. Failures:
//   the path cannot be opened (missing folder, FIFO with no reader, ...)
//                                        -> "Device unavailable"
//   ENOSPC (e.g. /dev/full)              -> "Out of paper"
//   no data taken for `stallLimit`       -> "Device timeout"
//   EIO (e.g. a terminal that hung up)   -> "Device fault"
//   any other error (a FIFO whose reader left, ...) -> "Device I/O error"
std::unique_ptr<Printer> MakeFilePrinter(const std::string& path,
                                         std::chrono::milliseconds stallLimit = kPrinterStallLimit);

// The system's default print queue: the bytes of a job are kept until
// EndJob, which runs `lp -s -t "Resistor colour code table"` (a fixed
// argument list, no shell) with the job on its standard input and its own
// output thrown away. lp picks the queue and the server from its environment
// (LPDEST, PRINTER, CUPS_SERVER) and its configuration. Each EndJob with
// bytes is one job; bytes not yet ended when the printer is destroyed are
// never sent. Failures, all at EndJob:
//   lp missing or not startable          -> "Device unavailable"
//   lp exits non-zero or is killed       -> "Device I/O error"
//   lp stops reading the job             -> "Device I/O error"
//   lp takes no data, or does not finish, within its time -> "Device timeout"
std::unique_ptr<Printer> MakeQueuePrinter();

// Writes all of `bytes` to the open descriptor `fd`, which may be
// non-blocking: short writes and EINTR are retried, and a descriptor that
// takes nothing for `stallLimit` fails with "Device timeout". SIGPIPE is held
// off during the write, so a reader that has gone shows as an error rather
// than ending the program. Throws PrinterFailure with the messages of
// MakeFilePrinter.
void WriteToDevice(int fd, std::string_view bytes, std::chrono::milliseconds stallLimit);
