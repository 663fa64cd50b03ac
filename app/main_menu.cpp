#include <chrono>

#include "navigation/menu_title.h"
#include "app/pages.h"
#include "console/prompted_input.h"

namespace {
// Stands for the count to 700, which took about this long where it began.
constexpr std::chrono::milliseconds kWrongChoicePause{1000};
}  // namespace

Page MainMenu(Console& console) {
  console.Clear();
  console.SelectMode(Mode320);
  DrawMenuTitle(console);
  console.WriteLineAt(6, 15, "Main Menu");
  console.WriteLineAt(10, 12, "1- Program Info");
  console.WriteLineAt(12, 12, "2- Resistor");
  console.WriteLineAt(14, 12, "3- Ohm's law");
  console.WriteLineAt(16, 12, "4- Quit");
  console.Beep();
  console.SetCursor(20, 12);
  const float choice = InputNumber(console, "Your choice:");
  if (choice == 1) return Page::InfoScreen;
  if (choice == 2) return Page::ResistorMenu;
  if (choice == 3) return Page::OhmsLawMenu;
  if (choice == 4) return Page::QuitScreen;
  if (choice == 5) return Page::TitleScreen;

  console.WriteLineAt(20, 10, "Choose a number from");
  console.WriteLineAt(21, 10, "1 to 4 only, please.");
  console.Beep();
  console.Pause(kWrongChoicePause);
  return Page::MainMenu;
}
