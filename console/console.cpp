#include "console/console.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "console/fatal_error.h"

namespace {
constexpr std::size_t kPrinterColumns = 80;
// The fatal report names where the failure happened as segment:offset, four
// hexadecimal digits each. The one place that fails is the printer, so one
// fixed address stands for it, the same in every build, so that reports can
// be compared.
constexpr std::string_view kPrinterLocation = "0003:01A4";
}  // namespace

void Console::ReturnToTextMode() {
  screen_.SetInsertMode(false);
  screen_.SelectMode(ScreenMode::Text);
  screen_.Clear();
}

template <typename Operation>
void Console::ThroughPrinter(Operation operation) {
  try {
    operation();
  } catch (const PrinterFailure& failure) {
    FatalError(*this, failure.message, kPrinterLocation);
  }
}

void Console::PrintLine(std::string_view text) {
  assert(printer_ && "no printer attached");
  std::string bytes;
  do {
    bytes.append(text.substr(0, kPrinterColumns));
    bytes.append("\r\n");
    text.remove_prefix(std::min(text.size(), kPrinterColumns));
  } while (!text.empty());
  ThroughPrinter([&] { printer_->Send(bytes); });
}

void Console::EndPrintJob() {
  assert(printer_ && "no printer attached");
  ThroughPrinter([&] { printer_->EndJob(); });
}

