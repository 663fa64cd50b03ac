#include "resistor/resistor_pages.h"
#include "resistor/resistor_values.h"

namespace {

// Digits 0-8 become their power of ten, once; anything else, 9 included,
// is the multiplier itself.
void DecodeMultiplier(ResistorValues& values) {
  float multiplier = 1;
  for (int digit = 0; digit <= 8; ++digit, multiplier *= 10) {
    if (values.Band3 == static_cast<float>(digit)) {
      values.Band3 = multiplier;
      return;
    }
  }
}

}  // namespace

Page StartEntrySequence(ResistorValues& values) {
  values.BandName = "FIRST";
  return Page::BandEntry;
}

Page AfterBandEntry(ResistorValues& values) {
  if (values.BandName == "FIRST") {
    values.BandName = "SECOND";
    return Page::BandEntry;
  }
  if (values.BandName == "SECOND") {
    values.BandName = "THIRD";
    return Page::BandEntry;
  }
  DecodeMultiplier(values);
  return Page::FourthBand;
}
