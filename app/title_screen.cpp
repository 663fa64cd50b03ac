#include "app/pages.h"
#include "console/prompted_input.h"

void DrawTitleBlock(Console& console) {
  console.Clear();
  console.SelectMode(Mode320);
  console.WriteLineAt(8, 8, "   The Voltaquintessence");
  console.WriteLineAt(10, 8, "        Version 1.0");
  console.FrameRectangle(45, 90, 280, 45);
  console.WriteLineAt(14, 13, "by the founding team");
}

Page TitleScreen(Console& console) {
  DrawTitleBlock(console);
  console.WriteLineAt(16, 9, "Comments and bug reports:");
  console.WriteLineAt(17, 13, "see the README file");
  console.SetCursor(23, 13);
  console.Beep();
  InputText(console, "Press <Return>");
  return Page::MainMenu;
}
