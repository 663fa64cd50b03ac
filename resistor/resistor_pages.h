// The resistor colour-code pages. They keep their shared values to
// themselves: the rest of the program only asks them to show a page.
#pragma once

#include <memory>

#include "console/console.h"
#include "pages/page.h"

struct ResistorValues;

class ResistorPages {
 public:
  ResistorPages();
  ~ResistorPages();
  ResistorPages(const ResistorPages&) = delete;
  ResistorPages& operator=(const ResistorPages&) = delete;

  // Runs one of the resistor pages (ResistorMenu, BandEntry, FourthBand,
  // ResistorResults, ColourTablePrintout) and names the page that follows.
  // Any other page is a mistake of the caller: asserted, and otherwise the
  // main menu follows. Example: Show(Page::ColourTablePrintout, console)
  // prints the table and gives Page::MainMenu.
  Page Show(Page page, Console& console);

 private:
  std::unique_ptr<ResistorValues> values_;
};

// The pages themselves, for the resistor subsystem.
Page ResistorMenu(Console& console, ResistorValues& values);
Page BandEntry(Console& console, ResistorValues& values);
Page FourthBand(Console& console, ResistorValues& values);
Page ResistorResults(Console& console, const ResistorValues& values);
Page ColourTablePrintout(Console& console);

// The steps of the entry sequence between its pages.
Page StartEntrySequence(ResistorValues& values);
Page AfterBandEntry(ResistorValues& values);
