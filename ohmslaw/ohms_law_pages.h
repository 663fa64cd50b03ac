// The Ohm's-law calculator: its menu and the four solvers.
#pragma once

#include "console/console.h"
#include "pages/page.h"

Page OhmsLawMenu(Console& console);
Page SolveCurrent(Console& console);
Page SolveVoltage(Console& console);
Page SolvePower(Console& console);
Page SolveResistance(Console& console);

// The title block that all five pages share.
void DrawOhmsLawTitle(Console& console);
