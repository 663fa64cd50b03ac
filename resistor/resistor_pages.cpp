#include "resistor/resistor_pages.h"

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
    default:
      break;
  }
  return Page::MainMenu;
}
