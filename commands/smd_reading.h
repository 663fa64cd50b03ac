// How an SMD resistor's marking is read.
//
// The markings, in any case, blanks around them passed over:
//  - three digits: two digits and the number of zeros after them
//    (472 = 47 × 10^2 = 4.7 kΩ);
//  - four digits: three digits and the number of zeros (4702 = 47 kΩ);
//  - R-notation: digits with one R standing for the decimal point
//    (4R7 = 4.7 Ω, R10 = 0.1 Ω, 0R1, 10R0), at most four digits;
//  - EIA-96: two digits, 01 to 96, for a value of E96, and a multiplier
//    letter (01C = 100 × 100 = 10 kΩ, 68X = 49.9 Ω). R after two digits is
//    EIA-96's other letter for Y (×0.01), not the decimal point;
//  - 0, 00, 000 or 0000: a zero-ohm link.
// Digit codes that read as zero but are none of these (002) are refused.
#pragma once

#include <string_view>

#include "commands/refusal.h"
#include "standards/decimal.h"

enum class SmdKind { ThreeDigit, FourDigit, RNotation, Eia96, ZeroOhm };

// "3-digit", "4-digit", "R-notation", "EIA-96", "zero-ohm".
std::string_view SmdKindName(SmdKind kind);

struct SmdMarking {
  Decimal ohms;
  SmdKind kind;
};

// Examples: "472" -> 4700, 3-digit; "4R7" -> 4.7, R-notation; "01C" ->
// 10000, EIA-96; "000" -> 0, zero-ohm; "96G" and "4R7R" -> refused.
ReadingOf<SmdMarking> ReadSmdCode(std::string_view word);
