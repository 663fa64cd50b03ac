#include "console/prompted_input.h"
#include "ohmslaw/ohms_law_pages.h"

void DrawOhmsLawTitle(Console& console) {
  console.WriteLineAt(4, 10, "Ohm's Law Calculator");
  console.FrameRectangle(65, 37, 235, 18);
}

Page OhmsLawMenu(Console& console) {
  console.Clear();
  console.SelectMode(Mode320);
  DrawOhmsLawTitle(console);
  console.WriteLineAt(7, 9, "You which to find what?");
  console.WriteLineAt(10, 10, "1- Current.....Ampere");
  console.WriteLineAt(12, 10, "2- Voltage......Volts");
  console.WriteLineAt(14, 10, "3- Power........Watts");
  console.WriteLineAt(16, 10, "4- Resistance....Ohms");
  console.WriteLineAt(18, 10, "5- Quit");
  console.Beep();
  console.SetCursor(22, 12);
  const float choice = InputNumber(console, "Your choice:");
  if (choice == 1) return Page::SolveCurrent;
  if (choice == 2) return Page::SolveVoltage;
  if (choice == 3) return Page::SolvePower;
  if (choice == 4) return Page::SolveResistance;
  if (choice == 5) return Page::QuitScreen;
  return Page::MainMenu;
}
