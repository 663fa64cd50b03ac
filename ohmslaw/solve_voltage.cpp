#include "console/arithmetic.h"
#include "ohmslaw/ohms_law_pages.h"
#include "ohmslaw/solver.h"

namespace {

using X = Extended;

// V = I × R
float FromCurrentAndResistance(const Quantities& q) { return StoreSingle(X(q.amperes) * X(q.ohms)); }
// V = √single(P × R)
float FromPowerAndResistance(const Quantities& q) {
  return StoreSingle(SquareRoot(X(StoreSingle(X(q.watts) * X(q.ohms)))));
}
// V = P / I
float FromPowerAndCurrent(const Quantities& q) { return StoreSingle(Quotient(X(q.watts), X(q.amperes))); }

const Solver kSolveVoltage = {
    Page::SolveVoltage,
    false,
    "Find the voltage",
    12,
    {{"Please enter the Ampere :", &Quantities::amperes},
     {"  Please enter the Ohms :", &Quantities::ohms},
     {" Please enter the Watts :", &Quantities::watts}},
    {{&Quantities::watts, FromCurrentAndResistance},
     {&Quantities::amperes, FromPowerAndResistance},
     {&Quantities::ohms, FromPowerAndCurrent}},
    "          Voltage =",
    "Volts",
};

}  // namespace

Page SolveVoltage(Console& console) { return RunSolver(console, kSolveVoltage); }
