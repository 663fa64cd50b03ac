// bands: the value of a resistor from its colour bands, exactly.
//
// 3 bands: two digits and a multiplier, ±20 %. 4 bands: two digits, a
// multiplier and a tolerance. 5 bands: three digits, a multiplier and a
// tolerance. 6 bands: those five and the temperature coefficient. The
// range that the tolerance allows is worked out exactly: yellow violet red
// gold is 4.7 kΩ ±5 %, 4465 Ω to 4935 Ω.
#include <cassert>
#include <vector>

#include "commands/colour_reading.h"
#include "commands/command.h"
#include "commands/json_object.h"
#include "commands/quantity_text.h"
#include "standards/colour_code.h"
#include "standards/e_series.h"
#include "standards/word_text.h"

namespace {

enum class Role { Digit, Multiplier, Tolerance, Tempco };

std::vector<Role> RolesOf(std::size_t bands) {
  switch (bands) {
    case 3: return {Role::Digit, Role::Digit, Role::Multiplier};
    case 4: return {Role::Digit, Role::Digit, Role::Multiplier, Role::Tolerance};
    case 5: return {Role::Digit, Role::Digit, Role::Digit, Role::Multiplier, Role::Tolerance};
    case 6: return {Role::Digit, Role::Digit, Role::Digit, Role::Multiplier, Role::Tolerance, Role::Tempco};
  }
  return {};
}

std::string_view RoleName(Role role) {
  switch (role) {
    case Role::Digit: return "a digit";
    case Role::Multiplier: return "the multiplier";
    case Role::Tolerance: return "the tolerance";
    case Role::Tempco: return "the temperature coefficient";
  }
  return "";
}

// "none" stands for a band that is not there: only a last tolerance band.
bool CanStand(Colour colour, Role role, bool last) {
  const ColourMeaning& meaning = MeaningOf(colour);
  switch (role) {
    case Role::Digit: return meaning.digit.has_value();
    case Role::Multiplier: return meaning.multiplierPower.has_value();
    case Role::Tolerance: return meaning.tolerancePercent.has_value() && (colour != Colour::None || last);
    case Role::Tempco: return meaning.tempcoPpmPerKelvin.has_value();
  }
  return false;
}

// "black, brown, ... or white": the colours that can stand there, digits first.
std::string ColoursThatCanStand(Role role, bool last) {
  std::vector<std::string_view> names;
  for (const Colour colour : ListedColours())
    if (CanStand(colour, role, last)) names.push_back(MeaningOf(colour).name);
  return JoinedList(names, " or ");
}

Refusal CannotStand(std::string_view word, Colour colour, std::size_t band, Role role, bool last) {
  const std::string where = "band " + std::to_string(band) + ", " + std::string(RoleName(role));
  if (colour == Colour::None && role == Role::Tolerance)
    return {Quoted(word) + " cannot be " + where + ": none stands for a missing tolerance band, the last one; here " +
            std::string(RoleName(role)) + " is " + ColoursThatCanStand(role, last)};
  return {Quoted(word) + " cannot be " + where + ", which is " + ColoursThatCanStand(role, last)};
}

Decimal Exactly(std::optional<Decimal> value) {
  assert(value && "colour-code values are far inside 64 bits");
  return *value;
}

AnswerText Answer(const Arguments& arguments, CharacterSet set) {
  const std::vector<std::string>& words = arguments.operands;
  if (words.size() < 3 || words.size() > 6)
    return Refusal{"give 3 to 6 colours, first band first (" + std::to_string(words.size()) + " given)"};
  std::vector<Colour> colours;
  for (const std::string& word : words) {
    const auto colour = ReadColour(word);
    if (!colour) return Refusal{Quoted(word) + " is not a colour: a colour is " + ColourWordsText()};
    colours.push_back(*colour);
  }
  const std::vector<Role> roles = RolesOf(colours.size());
  std::int64_t digits = 0;
  int power = 0;
  Decimal tolerance{20, 0};  // no tolerance band
  std::optional<int> tempco;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const bool last = i + 1 == colours.size();
    if (!CanStand(colours[i], roles[i], last)) return CannotStand(words[i], colours[i], i + 1, roles[i], last);
    const ColourMeaning& meaning = MeaningOf(colours[i]);
    switch (roles[i]) {
      case Role::Digit: digits = digits * 10 + *meaning.digit; break;
      case Role::Multiplier: power = *meaning.multiplierPower; break;
      case Role::Tolerance: tolerance = *meaning.tolerancePercent; break;
      case Role::Tempco: tempco = meaning.tempcoPpmPerKelvin; break;
    }
  }
  const Decimal ohms{digits, power};
  // value × (100 ∓ tolerance) / 100, exactly.
  Decimal lowest = Exactly(Product(ohms, Exactly(Difference({100, 0}, tolerance))));
  Decimal highest = Exactly(Product(ohms, Exactly(Sum({100, 0}, tolerance))));
  lowest.exponent -= 2;
  highest.exponent -= 2;
  const ESeries* series = SmallestSeriesHolding(ohms);
  const char letter = MeaningOf(*ColourForTolerance(tolerance)).toleranceLetter;

  if (arguments.json) {
    std::vector<std::string_view> names;
    for (const Colour colour : colours) names.push_back(MeaningOf(colour).name);
    JsonObject json;
    json.Text("command", "bands").Texts("bands", names).Number("ohms", ohms);
    json.Number("tolerance_percent", tolerance).Text("tolerance_letter", std::string_view(&letter, 1));
    json.Number("min_ohms", lowest).Number("max_ohms", highest);
    if (tempco) {
      json.Number("tempco_ppm_per_kelvin", Decimal{*tempco, 0});
    } else {
      json.Null("tempco_ppm_per_kelvin");
    }
    if (series) {
      json.Text("series", series->name);
    } else {
      json.Null("series");
    }
    return json.Line();
  }
  std::string line = ExactText(ohms, Quantity::Resistance, set) + " " + ToleranceText(tolerance, set) + " (" +
                     ExactText(lowest, Quantity::Resistance, set) + " to " +
                     ExactText(highest, Quantity::Resistance, set) + ")";
  if (tempco) line += ", " + std::to_string(*tempco) + " ppm/K";
  line += series ? ", in series " + std::string(series->name) : ", in no E series";
  return line + "\n";
}

constexpr std::string_view kExamples[] = {
    "yellow violet red gold",
    "brown black black brown brown",
    "BN BK BK BN BN RD",
    "yellow violet gold gold",
    "brown black silver",
};

}  // namespace

const Command kBandsCommand{
    "bands",
    "bands COLOUR COLOUR COLOUR [COLOUR [COLOUR [COLOUR]]]\n"
    "                         [--json]",
    "the value of a resistor's colour bands",
    "The value of a resistor from its colour bands (IEC 60062), first band first:\n"
    "  3 bands: two digits and a multiplier, +/-20 %\n"
    "  4 bands: two digits, a multiplier and a tolerance\n"
    "  5 bands: three digits, a multiplier and a tolerance\n"
    "  6 bands: the five and the temperature coefficient\n"
    "It answers the value, its tolerance, the lowest and highest value that the\n"
    "tolerance allows, the temperature coefficient, and the smallest E series\n"
    "that holds the value.\n"
    "\n"
    "Colours, in any case: black brown red orange yellow green blue violet grey\n"
    "white gold silver pink none (also gray, purple), or the codes BK BN RD OG\n"
    "YE GN BU VT GY WH GD SR PK. none stands for a missing tolerance band.\n"
    "\n"
    "  --json   the answer as one JSON object on one line\n",
    kExamples,
    {},
    Answer,
};
