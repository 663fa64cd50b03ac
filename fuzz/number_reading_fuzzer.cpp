// Any text read as a number, as the pages and the prompts read it: the
// reading takes no more than the text, overflow is never a number, and the
// prompt's verdict agrees with the reading.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "numbers/answer_reading.h"
#include "numbers/number_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const NumberReading reading = TextToNumber(text);
  if (reading.length > text.size()) std::abort();
  if (!std::isfinite(reading.value)) std::abort();
  if (reading.error == NumberError::Overflow && reading.value != 0) std::abort();

  const NumberAnswer answer = ReadNumberAnswer(text);
  if (answer.verdict == AnswerVerdict::Accepted && !std::isfinite(answer.value)) std::abort();
  // A reading that overflows double precision cannot be accepted as single.
  if (reading.error == NumberError::Overflow && answer.verdict == AnswerVerdict::Accepted) std::abort();
  return 0;
}
