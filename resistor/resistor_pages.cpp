#include "resistor/resistor_pages.h"

#include <cassert>

#include "resistor/resistor_values.h"

ResistorPages::ResistorPages() : values_(std::make_unique<ResistorValues>()) {}
ResistorPages::~ResistorPages() = default;

Page ResistorPages::Show(Page page, Console& console) {
  switch (page) {
    case Page::ResistorMenu:
      return ResistorMenu(console, *values_);
    case Page::BandEntry:
      return BandEntry(console, *values_);
    case Page::FourthBand:
      return FourthBand(console, *values_);
    case Page::ResistorResults:
      return ResistorResults(console, *values_);
    case Page::ColourTablePrintout:
      return ColourTablePrintout(console);
    // Every other page is named too, so that a page added to Page and not
    // placed here is a -Wswitch warning rather than a silent default.
    case Page::TitleScreen:
    case Page::MainMenu:
    case Page::InfoScreen:
    case Page::QuitScreen:
    case Page::OhmsLawMenu:
    case Page::SolveCurrent:
    case Page::SolveVoltage:
    case Page::SolvePower:
    case Page::SolveResistance:
    case Page::EndOfProgram:
      break;
  }
  assert(false && "the page loop sends only the resistor pages here");
  return Page::MainMenu;
}
