// ohms: Ohm's law from any two of voltage, current, resistance and power.
//
// The one answer worked out in floating point: each quantity read exactly,
// taken to the nearest double, and the other two computed in double
// precision from the two given (V = I R, P = V I). The human answer
// rounds to four significant digits; the JSON keeps the doubles.
#include <cmath>
#include <limits>
#include <optional>

#include "commands/command.h"
#include "commands/json_object.h"
#include "commands/quantity_text.h"
#include "commands/value_reading.h"

namespace {

constexpr Quantity kQuantities[] = {Quantity::Voltage, Quantity::Current, Quantity::Resistance, Quantity::Power};

struct Circuit {
  double volts = 0, amperes = 0, ohms = 0, watts = 0;
};

// The two others from the two known, each pair by its own formulas.
Circuit Solve(std::optional<double> volts, std::optional<double> amperes, std::optional<double> ohms,
              std::optional<double> watts) {
  Circuit c;
  if (volts && amperes) {
    c = {*volts, *amperes, *volts / *amperes, *volts * *amperes};
  } else if (volts && ohms) {
    c = {*volts, *volts / *ohms, *ohms, *volts * *volts / *ohms};
  } else if (volts && watts) {
    c = {*volts, *watts / *volts, *volts * *volts / *watts, *watts};
  } else if (amperes && ohms) {
    c = {*amperes * *ohms, *amperes, *ohms, *amperes * *amperes * *ohms};
  } else if (amperes && watts) {
    c = {*watts / *amperes, *amperes, *watts / (*amperes * *amperes), *watts};
  } else {
    c = {std::sqrt(*watts * *ohms), std::sqrt(*watts / *ohms), *ohms, *watts};
  }
  return c;
}

bool InRange(double value) { return std::isfinite(value) && value >= std::numeric_limits<double>::min(); }

AnswerText Answer(const Arguments& arguments, CharacterSet set) {
  const std::vector<std::string>& words = arguments.operands;
  if (words.size() != 2)
    return Refusal{"give two quantities, as 5V 20mA or 4k7 250mW (" + std::to_string(words.size()) + " given)"};
  std::optional<double> known[4];
  for (std::size_t i = 0; i < words.size(); ++i) {
    const ReadingOf<QuantityValue> read = ReadQuantity(words[i]);
    if (const auto* refusal = std::get_if<Refusal>(&read)) return *refusal;
    const QuantityValue& quantity = std::get<QuantityValue>(read);
    const std::string name(QuantityName(quantity.quantity));
    if (quantity.number.IsZero())
      return Refusal{Quoted(words[i]) + " is a " + name + " of zero: Ohm's law here needs two quantities above zero"};
    if (quantity.number.IsNegative())
      return Refusal{Quoted(words[i]) + " is a negative " + name +
                     ": Ohm's law here needs two quantities above zero"};
    std::optional<double>& slot = known[static_cast<int>(quantity.quantity)];
    if (slot)
      return Refusal{Quoted(words[0]) + " and " + Quoted(words[1]) + " are both a " + name +
                     ": give two different quantities of voltage (V), current (A), resistance (ohm) and power (W)"};
    slot = quantity.number.ToDouble();
  }
  const auto at = [&](Quantity quantity) { return known[static_cast<int>(quantity)]; };
  const Circuit circuit =
      Solve(at(Quantity::Voltage), at(Quantity::Current), at(Quantity::Resistance), at(Quantity::Power));
  const double values[] = {circuit.volts, circuit.amperes, circuit.ohms, circuit.watts};
  for (int i = 0; i < 4; ++i)
    if (!InRange(values[i]))
      return Refusal{Quoted(words[0]) + " and " + Quoted(words[1]) + " give a " +
                     std::string(QuantityName(kQuantities[i])) + " beyond the range of numbers"};

  if (arguments.json)
    return JsonObject()
        .Text("command", "ohms")
        .Number("volts", circuit.volts)
        .Number("amperes", circuit.amperes)
        .Number("ohms", circuit.ohms)
        .Number("watts", circuit.watts)
        .Line();
  std::string line;
  for (int i = 0; i < 4; ++i)
    line += std::string(i == 0 ? "" : ", ") + std::string(QuantityName(kQuantities[i])) + " " +
            RoundedText(values[i], kQuantities[i], set);
  return line + "\n";
}

constexpr std::string_view kExamples[] = {"5V 20mA", "9V 4k7", "12V 250mW", "4k7 250mW"};

}  // namespace

const Command kOhmsCommand{
    "ohms",
    "ohms QUANTITY QUANTITY [--json]",
    "Ohm's law: voltage, current, resistance and power from any two",
    "Ohm's law from any two different quantities, each above zero: all four.\n"
    "A quantity is a value with its unit, which says what it is: 5V, 20mA,\n"
    "4.7kohm, 250mW, 1.5A; a value without a unit (4k7) is a resistance.\n"
    "SI prefixes p n u m k M G T; m is milli, M mega. The answer is rounded to\n"
    "four significant digits; --json gives the full double values.\n"
    "\n"
    "  --json   the answer as one JSON object on one line\n",
    kExamples,
    {},
    Answer,
};
