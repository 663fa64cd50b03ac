// The navigation and information pages. Each draws itself, asks, and names
// the page that follows.
#pragma once

#include "console/console.h"
#include "pages/page.h"

Page TitleScreen(Console& console);
Page MainMenu(Console& console);
Page InfoScreen(Console& console);
Page QuitScreen(Console& console);

// The title block that the title page and the closing page share.
void DrawTitleBlock(Console& console);
