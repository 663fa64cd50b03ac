#include "app/page_loop.h"

#include "app/pages.h"
#include "ohmslaw/ohms_law_pages.h"
#include "resistor/resistor_pages.h"

namespace {

Page RunPage(Page page, Console& console, ResistorPages& resistor) {
  switch (page) {
    case Page::TitleScreen:
      return TitleScreen(console);
    case Page::MainMenu:
      return MainMenu(console);
    case Page::InfoScreen:
      return InfoScreen(console);
    case Page::QuitScreen:
      return QuitScreen(console);
    case Page::ResistorMenu:
    case Page::BandEntry:
    case Page::FourthBand:
    case Page::ResistorResults:
    case Page::ColourTablePrintout:
      return resistor.Show(page, console);
    case Page::OhmsLawMenu:
      return OhmsLawMenu(console);
    case Page::SolveCurrent:
      return SolveCurrent(console);
    case Page::SolveVoltage:
      return SolveVoltage(console);
    case Page::SolvePower:
      return SolvePower(console);
    case Page::SolveResistance:
      return SolveResistance(console);
    case Page::EndOfProgram:
      break;
  }
  return Page::EndOfProgram;
}

}  // namespace

int RunProgram(Console& console) {
  // The resistor pages keep their shared values from start to end.
  ResistorPages resistor;
  try {
    for (Page page = Page::TitleScreen; page != Page::EndOfProgram;) page = RunPage(page, console, resistor);
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  console.ReturnToTextMode();
  return exit_status::kClosed;
}

int RunProgram(Host& host, Printer* printer) {
  Console console(host);
  if (printer != nullptr) console.AttachPrinter(*printer);
  const int status = RunProgram(console);
  return host.Ended(console.screen(), status);
}
