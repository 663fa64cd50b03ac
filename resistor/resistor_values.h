// The values that the resistor pages share for the whole run of the program.
// Only the resistor pages include this file. These values, and the results
// page's figures DigitsText, BaseValue and Deviation, keep the mixed-case
// names that the resistor calculator is described with, unlike other fields
// and locals.
#pragma once

#include <string>

struct ResistorValues {
  std::string BandName;  // "FIRST", "SECOND" or "THIRD": the band being entered
  float Band1 = 0;
  float Band2 = 0;
  float Band3 = 0;  // the third band as entered, then its multiplier
  float Band4 = 0;  // the tolerance fraction, or the number entered
  std::string ToleranceName;
  std::string ToleranceText;
};
