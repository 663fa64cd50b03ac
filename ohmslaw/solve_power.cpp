#include "numbers/arithmetic.h"
#include "ohmslaw/ohms_law_pages.h"
#include "ohmslaw/solver.h"

namespace {

// P = V × I
float FromVoltageAndCurrent(const Operands& answer) { return StoreSingle(answer.volts * answer.amperes); }
// P = (I × I) × R
float FromCurrentAndResistance(const Operands& answer) {
  return StoreSingle((answer.amperes * answer.amperes) * answer.ohms);
}
// P = (V × V) / R
float FromVoltageAndResistance(const Operands& answer) {
  return StoreSingle(Quotient(answer.volts * answer.volts, answer.ohms));
}

const Solver kSolvePower = {
    .page = Page::SolvePower,
    .selectsMode320 = false,
    .heading = "Find the Power",
    .headingColumn = 12,
    .prompts = {{" Please enter the Volts :", &Quantities::volts},
                {"Please enter the Ampere :", &Quantities::amperes},
                {"  Please enter the Ohms :", &Quantities::ohms}},
    .formulas = {{.whenZero = &Quantities::ohms, .value = FromVoltageAndCurrent},
                 {.whenZero = &Quantities::volts, .value = FromCurrentAndResistance},
                 {.whenZero = &Quantities::amperes, .value = FromVoltageAndResistance}},
    .resultLabel = "          Power =",
    .unit = "Watts",
};

}  // namespace

Page SolvePower(Console& console) { return RunSolver(console, kSolvePower); }
