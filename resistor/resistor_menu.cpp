#include "navigation/menu_title.h"
#include "console/prompted_input.h"
#include "resistor/resistor_pages.h"
#include "resistor/resistor_values.h"

Page ResistorMenu(Console& console, ResistorValues& values) {
  console.Clear();
  console.SelectMode(Mode320);
  DrawMenuTitle(console);
  console.WriteLineAt(6, 13, "Resistor Menu");
  console.WriteLineAt(10, 10, "1- Resistor color");
  console.WriteLineAt(11, 10, "   code calculator");
  console.WriteLineAt(13, 10, "2- Print the resistor");
  console.WriteLineAt(14, 10, "   color code table");
  console.WriteLineAt(16, 10, "3- Quit");
  console.Beep();
  console.SetCursor(20, 12);
  const float answer = InputNumber(console, "Your choice:");
  if (answer == 1) return StartEntrySequence(values);
  if (answer == 2) return Page::ColourTablePrintout;
  if (answer == 3) return Page::QuitScreen;
  return Page::MainMenu;
}
