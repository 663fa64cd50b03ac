#include <string>

#include "app/pages.h"
#include "console/prompted_input.h"

Page NotBuiltYet(Console& console, const char* what) {
  console.Clear();
  console.SelectMode(Mode320);
  console.WriteLineAt(10, 1, std::string(what) + " are not built yet.");
  console.SetCursor(23, 13);
  InputText(console, "Press <Return>");
  return Page::MainMenu;
}
