// Builds: what a page may include.
#include "console/console.h"
#include "pages/menu.h"
#include "resistor/resistor_pages.h"

#include <string>

Page LayerControl(Console& console) {
  console.WriteLine(std::string("fine"));
  return Page::MainMenu;
}
