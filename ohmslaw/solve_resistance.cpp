#include "console/arithmetic.h"
#include "ohmslaw/ohms_law_pages.h"
#include "ohmslaw/solver.h"

namespace {

using X = Extended;

// R = V / I
float FromVoltageAndCurrent(const Quantities& q) { return StoreSingle(Quotient(X(q.volts), X(q.amperes))); }
// R = P / (I × I)
float FromPowerAndCurrent(const Quantities& q) {
  return StoreSingle(Quotient(X(q.watts), X(q.amperes) * X(q.amperes)));
}
// R = single(V × V) / P
float FromVoltageAndPower(const Quantities& q) {
  return StoreSingle(Quotient(X(StoreSingle(X(q.volts) * X(q.volts))), X(q.watts)));
}

const Solver kSolveResistance = {
    Page::SolveResistance,
    true,
    "Find the Resistance",
    10,
    {{" Please enter the Volts :", &Quantities::volts},
     {"Please enter the Ampere :", &Quantities::amperes},
     {" Please enter the Watts :", &Quantities::watts}},
    {{&Quantities::watts, FromVoltageAndCurrent},
     {&Quantities::volts, FromPowerAndCurrent},
     {&Quantities::amperes, FromVoltageAndPower}},
    "          Resistance =",
    "Ohms",
};

}  // namespace

Page SolveResistance(Console& console) { return RunSolver(console, kSolveResistance); }
