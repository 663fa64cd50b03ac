// The form that the four Ohm's-law solvers share: what differs between them
// is one table of texts, prompts and formulas. RunSolver goes through it in
// these steps:
//  1. The screen: Mode320 where the solver selects it, cleared, the Ohm's-law
//     title block and the solver's heading on row 6.
//  2. Three answers from row 9, column 1, an empty row after the first and
//     after the second.
//  3. Three answers of 0: there is nothing to find; the menu follows.
//  4. Three positive answers: there is nothing to leave out. "Answer only TWO
//     of" on row 17, a text question on row 18 whose answer is not used, and
//     the same solver again from step 1.
//  5. Each formula whose answer is 0, in the table's order, replaces the
//     result, so of two the later one is kept; with no answer 0 the result
//     stays 0. An arithmetic limit stops there and its name takes the place
//     of the number.
//  6. The result line (label, number, unit) between two pairs of empty rows.
//  7. A beep and "Press <Return>:" at row 20, column 12, whose number is not
//     used; the menu follows.
#pragma once

#include "console/console.h"
#include "numbers/extended.h"
#include "pages/page.h"

// The three answers of a solver, by quantity; the one not asked stays 0.
struct Quantities {
  float volts = 0;
  float amperes = 0;
  float ohms = 0;
  float watts = 0;
};

// The same answers as the operands of a formula, exact in extended precision.
struct Operands {
  explicit Operands(const Quantities& answers)
      : volts(answers.volts), amperes(answers.amperes), ohms(answers.ohms), watts(answers.watts) {}
  Extended volts;
  Extended amperes;
  Extended ohms;
  Extended watts;
};

// An intermediate that a formula stores in single precision and goes on from:
// the value rounded once, as an operand again. Throws ArithmeticLimitReached
// where the rounded value overflows. Example: 1 / 3 -> 0.3333333432674408,
// the single nearest to a third.
Extended StoredSingle(Extended value);

struct SolverPrompt {
  const char* text;
  float Quantities::*quantity;  // the answer it gives
};

// Applies when the answer for `whenZero` equals 0. `value` works the formula
// out and stores it in single precision; it throws ArithmeticLimitReached at
// a division by zero, a square root of a negative number or an overflow.
struct SolverFormula {
  float Quantities::*whenZero;
  float (*value)(const Operands& answer);
};

struct Solver {
  Page page;            // the solver itself, shown again after three positive answers
  bool selectsMode320;  // the others are only entered with Mode320 in force
  const char* heading;
  int headingColumn;          // on row 6
  SolverPrompt prompts[3];    // in the order asked
  SolverFormula formulas[3];  // in the order tried
  const char* resultLabel;
  const char* unit;
};

// Runs the solver's page by the steps above and names the page that follows:
// the Ohm's-law menu, or the solver again after three positive answers.
// Example: the current from 10 volts, 5 ohms and 0 watts shows
// "          Current = 2 Ampere" on row 16.
Page RunSolver(Console& console, const Solver& solver);
