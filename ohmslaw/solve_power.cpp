#include "console/arithmetic.h"
#include "ohmslaw/ohms_law_pages.h"
#include "ohmslaw/solver.h"

namespace {

using X = Extended;

// P = V × I
float FromVoltageAndCurrent(const Quantities& q) { return StoreSingle(X(q.volts) * X(q.amperes)); }
// P = (I × I) × R
float FromCurrentAndResistance(const Quantities& q) {
  return StoreSingle((X(q.amperes) * X(q.amperes)) * X(q.ohms));
}
// P = (V × V) / R
float FromVoltageAndResistance(const Quantities& q) {
  return StoreSingle(Quotient(X(q.volts) * X(q.volts), X(q.ohms)));
}

const Solver kSolvePower = {
    Page::SolvePower,
    false,
    "Find the Power",
    12,
    {{" Please enter the Volts :", &Quantities::volts},
     {"Please enter the Ampere :", &Quantities::amperes},
     {"  Please enter the Ohms :", &Quantities::ohms}},
    {{&Quantities::ohms, FromVoltageAndCurrent},
     {&Quantities::volts, FromCurrentAndResistance},
     {&Quantities::amperes, FromVoltageAndResistance}},
    "          Power =",
    "Watts",
};

}  // namespace

Page SolvePower(Console& console) { return RunSolver(console, kSolvePower); }
