#include "numbers/arithmetic.h"
#include "ohmslaw/ohms_law_pages.h"
#include "ohmslaw/solver.h"

namespace {

// I = √single(P / R)
float FromPowerAndResistance(const Operands& answer) {
  return StoreSingle(SquareRoot(StoredSingle(Quotient(answer.watts, answer.ohms))));
}
// I = V / R
float FromVoltageAndResistance(const Operands& answer) {
  return StoreSingle(Quotient(answer.volts, answer.ohms));
}
// I = P / V
float FromPowerAndVoltage(const Operands& answer) {
  return StoreSingle(Quotient(answer.watts, answer.volts));
}

const Solver kSolveCurrent = {
    .page = Page::SolveCurrent,
    .selectsMode320 = true,
    .heading = "Find the current",
    .headingColumn = 12,
    .prompts = {{"Please enter the Volts :", &Quantities::volts},
                {"Please enter the  Ohms :", &Quantities::ohms},
                {"Please enter the Watts :", &Quantities::watts}},
    .formulas = {{.whenZero = &Quantities::volts, .value = FromPowerAndResistance},
                 {.whenZero = &Quantities::watts, .value = FromVoltageAndResistance},
                 {.whenZero = &Quantities::ohms, .value = FromPowerAndVoltage}},
    .resultLabel = "          Current =",
    .unit = "Ampere",
};

}  // namespace

Page SolveCurrent(Console& console) { return RunSolver(console, kSolveCurrent); }
