#include "console/prompted_input.h"
#include "pages/menu.h"
#include "resistor/resistor_pages.h"

namespace {

constexpr const char* kColourTable[] = {
    " Color    Number      Multiply",
    "        Band 1 & 2     Band 3",
    "-------------------------------",
    " Black      0                1",
    " Brown      1               10",
    " Red        2              100",
    " Orange     3            1 000",
    " Yellow     4           10 000",
    " Green      5          100 000",
    " Blue       6        1 000 000",
    " Violet     7       10 000 000",
    " Gray       8      100 000 000",
    " White      9           0     ",
    "    ",
    "    ",
    " Band 4",
    " ",
    "          Gold  +-  5%",
    "        Silver  +- 10%",
    " No color band  +- 20%",
    "",
    "",
    "Example:",
    "",
    "Band 1 - Green - 5",
    "Band 2 - Blue  - 6",
    "Band 3 - Brown - Multiply by 10",
    "Band 4 - Gold  - +- 5% accuracy",
    "",
    "The resistor has a value of 560 OHMS or 0.56K",
    "Gold means an accuracy of +- 5%  532 OHMS and 588 OHMS",
    "",
    "     --|-|-|-|-----",
    "       1 2 3 4",
};

}  // namespace

Page ColourTablePrintout(Console& console) {
  console.SelectMode(Mode320);
  console.Clear();
  DrawMenuTitle(console);
  console.WriteLineAt(6, 11, "Print color table");
  console.WriteLine("");
  console.WriteLine("");
  console.WriteLine("Printing the Resistor");
  console.WriteLine("Color Code Table on Printer");
  console.WriteLine("");
  console.WriteLine("Turn printer on...");
  console.WriteLine("");
  console.Beep();
  InputText(console, "Press <Return>");
  console.WriteLine("");
  console.WriteLine("");
  console.WriteLine("     PRINTING...");
  console.WriteLine("");
  // The sheet can take a while to go out; the screen says so meanwhile.
  console.Show();
  for (const char* line : kColourTable) console.PrintLine(line);
  console.EndPrintJob();
  return Page::MainMenu;
}
