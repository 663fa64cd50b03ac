#include <optional>
#include <string>

#include "console/arithmetic.h"
#include "console/number_display.h"
#include "console/number_reading.h"
#include "console/prompted_input.h"
#include "resistor/resistor_pages.h"
#include "resistor/resistor_values.h"

namespace {

using X = Extended;

// A figure, or nothing where it overflowed (and so every figure made from it).
template <typename Number>
using Figure = std::optional<Number>;

template <typename Number, typename Formula>
Figure<Number> Work(Formula formula) {
  try {
    return formula();
  } catch (const ArithmeticLimitReached&) {
    return std::nullopt;
  }
}

// The figure as an operand; a figure that overflowed makes this one overflow too.
template <typename Number>
X Of(const Figure<Number>& figure) {
  if (!figure) throw ArithmeticLimitReached{ArithmeticLimit::Overflow};
  return X(*figure);
}

template <typename Number>
void PrintFigure(Console& console, const Figure<Number>& figure) {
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
  const Figure<double> digitsValue =
      digits.error == NumberError::None ? Figure<double>(digits.value) : std::nullopt;

  // Each figure: one formula with a 64-bit significand, rounded once.
  const Figure<double> ohms = Work<double>([&] { return StoreDouble(Of(digitsValue) * X(values.Band3)); });
  const Figure<float> BaseValue = Work<float>([&] { return StoreSingle(Of(digitsValue)); });
  const Figure<float> kiloOhms =
      Work<float>([&] { return StoreSingle(Of(BaseValue) * X(values.Band3) / X(1000.0f)); });
  const Figure<float> Deviation =
      Work<float>([&] { return StoreSingle(Of(BaseValue) * X(values.Band3) * X(values.Band4)); });
  const Figure<float> lowEnd = Work<float>(
      [&] { return StoreSingle(Of(BaseValue) * X(values.Band3) - Of(Deviation)); });
  const Figure<float> highEnd = Work<float>(
      [&] { return StoreSingle(Of(BaseValue) * X(values.Band3) + Of(Deviation)); });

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
