#include "ohmslaw/solver.h"

#include <string>

#include "console/number_display.h"
#include "console/prompted_input.h"
#include "numbers/arithmetic.h"
#include "ohmslaw/ohms_law_pages.h"

Extended StoredSingle(Extended value) { return Extended(StoreSingle(value)); }

Page RunSolver(Console& console, const Solver& solver) {
  // 1. The screen.
  if (solver.selectsMode320) console.SelectMode(Mode320);
  console.Clear();
  DrawOhmsLawTitle(console);
  console.WriteLineAt(6, solver.headingColumn, solver.heading);

  // 2. The three answers.
  Quantities answers;
  console.SetCursor(9, 1);
  for (int i = 0; i < 3; ++i) {
    if (i > 0) console.WriteLine("");
    answers.*solver.prompts[i].quantity = InputNumber(console, solver.prompts[i].text);
  }
  const float first = answers.*solver.prompts[0].quantity;
  const float second = answers.*solver.prompts[1].quantity;
  const float third = answers.*solver.prompts[2].quantity;

  // 3. Nothing to find.
  if (first == 0 && second == 0 && third == 0) return Page::OhmsLawMenu;

  // 4. Nothing to leave out: the same page again, from its start.
  if (first > 0 && second > 0 && third > 0) {
    console.WriteLineAt(17, 10, "Answer only TWO of");
    console.SetCursor(18, 9);
    InputText(console, "the three questions");
    return solver.page;
  }

  // 5. The formulas.
  const Operands operands(answers);
  float result = 0;
  std::string limit;
  for (const SolverFormula& formula : solver.formulas) {
    if (answers.*formula.whenZero != 0) continue;
    try {
      result = formula.value(operands);
    } catch (const ArithmeticLimitReached& reached) {
      limit = LimitName(reached.limit);
      break;
    }
  }

  // 6. The result line.
  console.WriteLine("");
  console.WriteLine("");
  console.Write(solver.resultLabel);
  if (limit.empty()) {
    PrintNumber(console, result);
    console.WriteLine(solver.unit);
  } else {
    console.WriteLine(" " + limit);
  }
  console.WriteLine("");
  console.WriteLine("");

  // 7. The final question.
  console.Beep();
  console.SetCursor(20, 12);
  InputNumber(console, "Press <Return>:");
  return Page::OhmsLawMenu;
}
