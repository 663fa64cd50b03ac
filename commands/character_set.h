// Whether the answers may use the signs Ω, µ and ±: the host tells from the
// locale's character set, and the commands write ASCII stand-ins elsewhere.
#pragma once

#include <string_view>

enum class CharacterSet { Utf8, Other };

struct Signs {
  std::string_view ohm;        // "Ω", or "ohm"
  std::string_view micro;      // "µ", or "u"
  std::string_view plusMinus;  // "±", or "+/-"
};

// SignsFor(CharacterSet::Other).ohm -> "ohm".
constexpr Signs SignsFor(CharacterSet set) {
  if (set == CharacterSet::Utf8) return {"\u03A9", "\u00B5", "\u00B1"};
  return {"ohm", "u", "+/-"};
}
