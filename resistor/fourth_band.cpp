#include "navigation/menu_title.h"
#include "console/prompted_input.h"
#include "resistor/resistor_pages.h"
#include "resistor/resistor_values.h"

Page FourthBand(Console& console, ResistorValues& values) {
  console.Clear();
  console.SelectMode(Mode320);
  DrawMenuTitle(console);
  console.WriteLineAt(6, 13, "FOURTH Band");
  console.WriteLineAt(10, 10, "1- No fourth Band");
  console.WriteLineAt(12, 10, "2- Silver");
  console.WriteLineAt(14, 10, "3- Gold");
  console.Beep();
  console.SetCursor(20, 12);
  values.Band4 = InputNumber(console, "Your choice:");
  // Any other answer keeps the tolerance texts of an earlier run and is the
  // fraction itself.
  if (values.Band4 == 1) {
    values.ToleranceName = "No fourth";
    values.ToleranceText = "20 %";
    values.Band4 = 0.2f;
  } else if (values.Band4 == 2) {
    values.ToleranceName = "Silver ";
    values.ToleranceText = "10 %";
    values.Band4 = 0.1f;
  } else if (values.Band4 == 3) {
    values.ToleranceName = "Gold ";
    values.ToleranceText = "5 %";
    values.Band4 = 0.05f;
  }
  return Page::ResistorResults;
}
