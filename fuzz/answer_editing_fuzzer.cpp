// Keys applied to an answer line, then the line read as a number and as a
// text: the line never passes 255 characters, the editing position stays on
// it, and a refused key changes nothing.
#include <cstdint>
#include <cstdlib>

#include "console/line_editor.h"
#include "fuzz/fuzz_keys.h"
#include "numbers/answer_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AnswerLine line;
  for (std::size_t i = 0; i < size; ++i) {
    const Key key = KeyForFuzzByte(data[i]);
    if (key.kind == KeyKind::Return || key.kind == KeyKind::Break) continue;  // they end the answer
    const AnswerLine before = line;
    const EditOutcome outcome = ApplyKey(line, key);
    if (line.text.size() > kMaxAnswerLength || line.position > line.text.size()) std::abort();
    if (outcome == EditOutcome::Refused && (line.text != before.text || line.position != before.position))
      std::abort();
  }
  const NumberAnswer number = ReadNumberAnswer(line.text);
  if (number.verdict == AnswerVerdict::Accepted && number.value != number.value) std::abort();
  if (const auto text = ReadTextAnswer(line.text); text && text->size() > line.text.size()) std::abort();
  return 0;
}
