#include "app/page_loop.h"

#include "app/pages.h"

namespace {

Page RunPage(Page page, Console& console) {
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
      return NotBuiltYet(console, "The resistor pages");
    case Page::OhmsLawMenu:
    case Page::SolveCurrent:
    case Page::SolveVoltage:
    case Page::SolvePower:
    case Page::SolveResistance:
      return NotBuiltYet(console, "The Ohm's law pages");
    case Page::EndOfProgram:
      break;
  }
  return Page::EndOfProgram;
}

}  // namespace

int RunProgram(Console& console) {
  try {
    for (Page page = Page::TitleScreen; page != Page::EndOfProgram;) page = RunPage(page, console);
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  console.ReturnToTextMode();
  return exit_status::kClosed;
}
