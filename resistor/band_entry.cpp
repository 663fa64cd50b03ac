#include "navigation/menu_title.h"
#include "console/prompted_input.h"
#include "resistor/resistor_pages.h"
#include "resistor/resistor_values.h"

Page BandEntry(Console& console, ResistorValues& values) {
  console.Clear();
  console.SelectMode(Mode320);
  DrawMenuTitle(console);
  console.SetCursor(6, 11);
  console.Write(values.BandName);
  console.WriteLine(" Color Band");
  console.WriteLineAt(10, 8, "0- Black");
  console.WriteLineAt(12, 8, "1- Brown");
  console.WriteLineAt(14, 8, "2- Red");
  console.WriteLineAt(16, 8, "3- Orange");
  console.WriteLineAt(18, 8, "4- Yellow");
  console.WriteLineAt(10, 22, "5- Green");
  console.WriteLineAt(12, 21, " 6- Blue");
  console.WriteLineAt(14, 21, " 7- Violet");
  console.WriteLineAt(16, 21, " 8- Gray");
  console.WriteLineAt(18, 21, " 9- White");
  console.SetCursor(23, 12);
  // Stored as entered: no check that it is a digit.
  if (values.BandName == "FIRST") {
    values.Band1 = InputNumber(console, "Your choice:");
  } else if (values.BandName == "SECOND") {
    values.Band2 = InputNumber(console, "Your choice:");
  } else if (values.BandName == "THIRD") {
    values.Band3 = InputNumber(console, "Your choice:");
  }
  return AfterBandEntry(values);
}
