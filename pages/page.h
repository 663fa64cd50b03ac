// The pages of the program, by name; a page routine names the one that follows.
#pragma once

enum class Page {
  TitleScreen,
  MainMenu,
  InfoScreen,
  QuitScreen,
  ResistorMenu,
  BandEntry,
  FourthBand,
  ResistorResults,
  ColourTablePrintout,
  OhmsLawMenu,
  SolveCurrent,
  SolveVoltage,
  SolvePower,
  SolveResistance,
  EndOfProgram,  // not a page: what follows the closing screen
};
