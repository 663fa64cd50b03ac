// Whether a typed answer line is accepted, as a number or as a text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class AnswerVerdict { Accepted, Refused, Overflow, TypeMismatch };

struct NumberAnswer {
  AnswerVerdict verdict = AnswerVerdict::Accepted;
  float value = 0;  // meaningful when accepted
};

// The whole line as one number, rounded to single precision; only blanks may
// follow the number. Examples: "12" -> 12; "" -> 0; "1,2" -> Refused;
// "1E39" -> Overflow; "5.0%" -> TypeMismatch; "1E39x" -> Refused.
NumberAnswer ReadNumberAnswer(std::string_view line);

// The line as one text: quoted (everything to the closing quote) or up to a
// comma with trailing spaces removed. Refused (nullopt) for a comma outside
// quotes or anything but blanks after a closing quote.
// Examples: "  word  " -> "word"; "a, b" -> refused; "\"a, b\"" -> "a, b".
std::optional<std::string> ReadTextAnswer(std::string_view line);
