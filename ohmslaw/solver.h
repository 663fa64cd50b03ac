// The form that the four Ohm's-law solvers share: what differs between them
// is one table of texts, prompts and formulas.
#pragma once

#include "navigation/page.h"
#include "console/console.h"

// The three answers of a solver, by quantity; the one not asked stays 0.
struct Quantities {
  float volts = 0;
  float amperes = 0;
  float ohms = 0;
  float watts = 0;
};

struct SolverPrompt {
  const char* text;
  float Quantities::*quantity;
};

// Applies when the answer for `whenZero` equals 0. `value` works the formula
// out and stores it in single precision; it throws ArithmeticLimitReached at
// a division by zero, a square root of a negative number or an overflow.
struct SolverFormula {
  float Quantities::*whenZero;
  float (*value)(const Quantities& answers);
};

struct Solver {
  Page page;             // the solver itself, shown again after three positive answers
  bool selectsMode320;   // the others are only entered with Mode320 in force
  const char* heading;
  int headingColumn;
  SolverPrompt prompts[3];
  SolverFormula formulas[3];
  const char* resultLabel;
  const char* unit;
};

Page RunSolver(Console& console, const Solver& solver);
