#include "console/arithmetic.h"
#include "ohmslaw/ohms_law_pages.h"
#include "ohmslaw/solver.h"

namespace {

using X = Extended;

// I = √single(P / R)
float FromPowerAndResistance(const Quantities& q) {
  return StoreSingle(SquareRoot(X(StoreSingle(Quotient(X(q.watts), X(q.ohms))))));
}
// I = V / R
float FromVoltageAndResistance(const Quantities& q) { return StoreSingle(Quotient(X(q.volts), X(q.ohms))); }
// I = P / V
float FromPowerAndVoltage(const Quantities& q) { return StoreSingle(Quotient(X(q.watts), X(q.volts))); }

const Solver kSolveCurrent = {
    Page::SolveCurrent,
    true,
    "Find the current",
    12,
    {{"Please enter the Volts :", &Quantities::volts},
     {"Please enter the  Ohms :", &Quantities::ohms},
     {"Please enter the Watts :", &Quantities::watts}},
    {{&Quantities::volts, FromPowerAndResistance},
     {&Quantities::watts, FromVoltageAndResistance},
     {&Quantities::ohms, FromPowerAndVoltage}},
    "          Current =",
    "Ampere",
};

}  // namespace

Page SolveCurrent(Console& console) { return RunSolver(console, kSolveCurrent); }
