#include "app/pages.h"
#include "console/prompted_input.h"

Page QuitScreen(Console& console) {
  DrawTitleBlock(console);
  console.WriteLineAt(16, 9, "");
  console.WriteLineAt(17, 13, "");
  console.SetCursor(23, 10);
  console.Beep();
  InputText(console, "Press <Return> to End");
  return Page::EndOfProgram;
}
