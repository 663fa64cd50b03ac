#include "ohmslaw/solver.h"

#include <string>

#include "console/arithmetic.h"
#include "console/number_display.h"
#include "console/prompted_input.h"
#include "ohmslaw/ohms_law_pages.h"

Page RunSolver(Console& console, const Solver& solver) {
  // 1-3. Screen, title block and heading.
  if (solver.selectsMode320) console.SelectMode(Mode320);
  console.Clear();
  DrawOhmsLawTitle(console);
  console.WriteLineAt(6, solver.headingColumn, solver.heading);

  // 4. The three answers, an empty line after the first and the second.
  Quantities answers;
  console.SetCursor(9, 1);
  for (int i = 0; i < 3; ++i) {
    if (i > 0) console.WriteLine("");
    answers.*solver.prompts[i].quantity = InputNumber(console, solver.prompts[i].text);
  }
  const float first = answers.*solver.prompts[0].quantity;
  const float second = answers.*solver.prompts[1].quantity;
  const float third = answers.*solver.prompts[2].quantity;

  // 5. Nothing to find.
  if (first == 0 && second == 0 && third == 0) return Page::OhmsLawMenu;

  // 6. Nothing to leave out: the same page again, from its start.
  if (first > 0 && second > 0 && third > 0) {
    console.WriteLineAt(17, 10, "Answer only TWO of");
    console.SetCursor(18, 9);
    InputText(console, "the three questions");
    return solver.page;
  }

  // 7. Each formula whose answer is 0 replaces the result; the later one is kept.
  // An arithmetic limit stops there and takes the place of the number.
  float result = 0;
  std::string limit;
  for (const SolverFormula& formula : solver.formulas) {
    if (answers.*formula.whenZero != 0) continue;
    try {
      result = formula.value(answers);
    } catch (const ArithmeticLimitReached& reached) {
      limit = LimitName(reached.limit);
      break;
    }
  }

  // 8. The result line between two pairs of empty lines.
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

  // 9-10. The final prompt, whose number is not used.
  console.Beep();
  console.SetCursor(20, 12);
  InputNumber(console, "Press <Return>:");
  return Page::OhmsLawMenu;
}
