#include "pages/menu.h"

#include "console/prompted_input.h"

void DrawMenuTitle(Console& console) {
  console.WriteLineAt(4, 9, "The Voltaquintessence");
  console.FrameRectangle(60, 37, 235, 18);
}

float AskMenu(Console& console, const Menu& menu) {
  // 1.
  console.Clear();
  console.SelectMode(Mode320);
  // 2.
  menu.drawTitle(console);
  // 3.
  const MenuHeading& heading = menu.heading;
  console.SetCursor(heading.row, heading.column);
  if (!heading.lead.empty()) console.Write(heading.lead);
  console.WriteLine(heading.text);
  // 4.
  for (const MenuLine& choice : menu.choices) console.WriteLineAt(choice.row, choice.column, choice.text);
  // 5.
  if (menu.beeps) console.Beep();
  // 6.
  console.SetCursor(menu.promptRow, menu.promptColumn);
  return InputNumber(console, "Your choice:");
}
