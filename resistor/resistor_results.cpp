#include <optional>
#include <string>

#include "console/number_display.h"
#include "console/prompted_input.h"
#include "numbers/arithmetic.h"
#include "numbers/number_reading.h"
#include "numbers/number_text.h"
#include "resistor/resistor_pages.h"
#include "resistor/resistor_values.h"

namespace {

// A figure of the page, or nullopt where it overflowed; every figure worked
// out from one that overflowed overflows too.
template <typename Number>
using FigureOrOverflow = std::optional<Number>;

// Works out one figure; any arithmetic limit in its formula gives nullopt.
template <typename Number, typename Formula>
FigureOrOverflow<Number> WorkOutFigure(Formula formula) {
  try {
    return formula();
  } catch (const ArithmeticLimitReached&) {
    return std::nullopt;
  }
}

// The figure as an operand of a later formula, which overflows with it.
template <typename Number>
Extended AsOperand(const FigureOrOverflow<Number>& figure) {
  if (!figure) throw ArithmeticLimitReached{ArithmeticLimit::Overflow};
  return Extended(*figure);
}

// The figure's print form, or " Overflow " in its place.
template <typename Number>
void PrintFigure(Console& console, const FigureOrOverflow<Number>& figure) {
  if (figure) {
    PrintNumber(console, *figure);
  } else {
    console.Write(" Overflow ");
  }
}

}  // namespace

Page ResistorResults(Console& console, const ResistorValues& values) {
  // Heading.
  console.SelectMode(Mode640);
  console.Clear();
  console.WriteLineAt(4, 24, "Resistor Color Code Calculator");
  console.WriteLineAt(6, 35, "RESULTS");
  console.FrameRectangle(175, 37, 430, 18);

  // The value: the digits of the first two bands read back as one number.
  const std::string DigitsText = NumberText(values.Band1) + NumberText(values.Band2);
  const NumberReading digits = TextToNumber(DigitsText);
  const FigureOrOverflow<double> digitsValue =
      digits.error == NumberError::None ? FigureOrOverflow<double>(digits.value) : std::nullopt;

  // Each figure: one formula with a 64-bit significand, rounded once.
  const Extended multiplier(values.Band3);
  const Extended tolerance(values.Band4);
  const auto ohms = WorkOutFigure<double>([&] { return StoreDouble(AsOperand(digitsValue) * multiplier); });
  const auto BaseValue = WorkOutFigure<float>([&] { return StoreSingle(AsOperand(digitsValue)); });
  const auto kiloOhms = WorkOutFigure<float>(
      [&] { return StoreSingle(AsOperand(BaseValue) * multiplier / Extended(1000.0f)); });
  const auto Deviation =
      WorkOutFigure<float>([&] { return StoreSingle(AsOperand(BaseValue) * multiplier * tolerance); });
  const auto lowEnd = WorkOutFigure<float>(
      [&] { return StoreSingle(AsOperand(BaseValue) * multiplier - AsOperand(Deviation)); });
  const auto highEnd = WorkOutFigure<float>(
      [&] { return StoreSingle(AsOperand(BaseValue) * multiplier + AsOperand(Deviation)); });

  // Body, from (7, 1) on.
  console.WriteLine("");
  console.Write("                  The resistor has a value of ");
  PrintFigure(console, ohms);
  console.WriteLine(" OHMS");
  console.Write("                                           or ");
  PrintFigure(console, kiloOhms);
  console.WriteLine("K");
  console.WriteLine("");
  console.WriteLine("");
  console.Write("                  The ");
  console.Write(values.ToleranceName);
  console.WriteLine(" band means that the resistor has an");
  console.Write("                  accuracy of + or - ");
  console.WriteLine(values.ToleranceText);
  console.WriteLine("");
  console.WriteLine("                  This means the resistor has a range of");
  console.Write("                  between ");
  PrintFigure(console, lowEnd);
  console.Write(" OHMS and ");
  PrintFigure(console, highEnd);
  console.WriteLine(" OHMS");
  console.WriteLine("");
  console.WriteLine("");

  InputText(console, "                             Press <Return>");
  return Page::MainMenu;
}
