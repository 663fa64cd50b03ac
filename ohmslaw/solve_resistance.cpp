#include "numbers/arithmetic.h"
#include "ohmslaw/ohms_law_pages.h"
#include "ohmslaw/solver.h"

namespace {

// R = V / I
float FromVoltageAndCurrent(const Operands& answer) {
  return StoreSingle(Quotient(answer.volts, answer.amperes));
}
// R = P / (I × I)
float FromPowerAndCurrent(const Operands& answer) {
  return StoreSingle(Quotient(answer.watts, answer.amperes * answer.amperes));
}
// R = single(V × V) / P
float FromVoltageAndPower(const Operands& answer) {
  return StoreSingle(Quotient(StoredSingle(answer.volts * answer.volts), answer.watts));
}

const Solver kSolveResistance = {
    .page = Page::SolveResistance,
    .selectsMode320 = true,
    .heading = "Find the Resistance",
    .headingColumn = 10,
    .prompts = {{" Please enter the Volts :", &Quantities::volts},
                {"Please enter the Ampere :", &Quantities::amperes},
                {" Please enter the Watts :", &Quantities::watts}},
    .formulas = {{.whenZero = &Quantities::watts, .value = FromVoltageAndCurrent},
                 {.whenZero = &Quantities::volts, .value = FromPowerAndCurrent},
                 {.whenZero = &Quantities::amperes, .value = FromVoltageAndPower}},
    .resultLabel = "          Resistance =",
    .unit = "Ohms",
};

}  // namespace

Page SolveResistance(Console& console) { return RunSolver(console, kSolveResistance); }
