#include "numbers/arithmetic.h"
#include "ohmslaw/ohms_law_pages.h"
#include "ohmslaw/solver.h"

namespace {

// V = I × R
float FromCurrentAndResistance(const Operands& answer) { return StoreSingle(answer.amperes * answer.ohms); }
// V = √single(P × R)
float FromPowerAndResistance(const Operands& answer) {
  return StoreSingle(SquareRoot(StoredSingle(answer.watts * answer.ohms)));
}
// V = P / I
float FromPowerAndCurrent(const Operands& answer) {
  return StoreSingle(Quotient(answer.watts, answer.amperes));
}

const Solver kSolveVoltage = {
    .page = Page::SolveVoltage,
    .selectsMode320 = false,
    .heading = "Find the voltage",
    .headingColumn = 12,
    .prompts = {{"Please enter the Ampere :", &Quantities::amperes},
                {"  Please enter the Ohms :", &Quantities::ohms},
                {" Please enter the Watts :", &Quantities::watts}},
    .formulas = {{.whenZero = &Quantities::watts, .value = FromCurrentAndResistance},
                 {.whenZero = &Quantities::amperes, .value = FromPowerAndResistance},
                 {.whenZero = &Quantities::ohms, .value = FromPowerAndCurrent}},
    .resultLabel = "          Voltage =",
    .unit = "Volts",
};

}  // namespace

Page SolveVoltage(Console& console) { return RunSolver(console, kSolveVoltage); }
