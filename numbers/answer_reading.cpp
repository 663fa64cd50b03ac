#include "numbers/answer_reading.h"

#include <cmath>

#include "numbers/number_reading.h"

namespace {

bool OnlyBlanks(std::string_view text) {
  for (const char c : text) {
    if (!IsBlank(c)) return false;
  }
  return true;
}

}  // namespace

NumberAnswer ReadNumberAnswer(std::string_view line) {
  const NumberReading reading = ReadNumber(line);
  // Characters after the number refuse the answer before anything else is
  // said about the number itself: "1E39x" is just "Redo from start".
  if (!OnlyBlanks(line.substr(reading.length))) return {AnswerVerdict::Refused, 0};
  if (reading.error == NumberError::Overflow) return {AnswerVerdict::Overflow, 0};
  const float value = static_cast<float>(reading.value);
  // Overflow before a type character that does not fit: "1E39%" is Overflow.
  if (std::isinf(value)) return {AnswerVerdict::Overflow, 0};
  if (reading.error == NumberError::TypeMismatch) return {AnswerVerdict::TypeMismatch, 0};
  return {AnswerVerdict::Accepted, value};
}

std::optional<std::string> ReadTextAnswer(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  const std::string_view rest = line.substr(start);

  if (!rest.empty() && rest.front() == '"') {
    const std::size_t closing = rest.find('"', 1);
    // Without a closing quote the text runs to the end, trailing blanks included.
    if (closing == std::string_view::npos) return std::string(rest.substr(1));
    if (!OnlyBlanks(rest.substr(closing + 1))) return std::nullopt;
    return std::string(rest.substr(1, closing - 1));
  }

  // The comma would begin a second answer.
  if (rest.find(',') != std::string_view::npos) return std::nullopt;
  // Only spaces go: a tab at the end stays part of the text.
  const std::size_t last = rest.find_last_not_of(' ');
  return std::string(last == std::string_view::npos ? std::string_view() : rest.substr(0, last + 1));
}
