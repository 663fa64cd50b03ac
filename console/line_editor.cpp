#include "console/line_editor.h"

#include <algorithm>

namespace {

constexpr std::size_t kTabWidth = 8;

bool IsTypable(std::uint8_t code) { return code >= 32 && code <= 254; }

// Enters `count` copies of `character` at the position, the way typing them
// one by one would: inserted in insert mode, otherwise over the characters
// that are there and appended past the end. Either all of them are entered or,
// when the line would grow past the limit, none (a Tab is one key, one beep).
EditOutcome Enter(AnswerLine& line, std::size_t count, char character) {
  const std::size_t length =
      line.insert ? line.text.size() + count : std::max(line.text.size(), line.position + count);
  if (length > kMaxAnswerLength) return EditOutcome::Refused;
  if (line.insert) {
    line.text.insert(line.position, count, character);
  } else {
    line.text.replace(line.position, count, count, character);
  }
  line.position += count;
  return EditOutcome::Editing;
}

}  // namespace

// A refused key changes nothing, the insert flag included, with one
// exception: Right is a movement key and movement keys always end insert mode,
// so a refused Right at the end of a full line still switches it off.
EditOutcome ApplyKey(AnswerLine& line, Key key) {
  switch (key.kind) {
    case KeyKind::Character:
      // Control codes and 255 are not characters of the answer; they are
      // dropped without a beep, since no limit was reached.
      if (!IsTypable(key.code)) return EditOutcome::Editing;
      return Enter(line, 1, static_cast<char>(key.code));

    case KeyKind::Tab:
      return Enter(line, kTabWidth - line.position % kTabWidth, ' ');

    case KeyKind::Return:
      line.insert = false;
      return EditOutcome::Finished;

    case KeyKind::Break:
      line.insert = false;
      line.position = line.text.size();
      return EditOutcome::Break;

    case KeyKind::Backspace:
      if (line.text.empty()) return EditOutcome::Editing;
      // At the start there is nothing to the left, so the key eats the
      // character under the position instead.
      if (line.position > 0) --line.position;
      line.text.erase(line.position, 1);
      return EditOutcome::Editing;

    case KeyKind::Delete:
      if (line.position < line.text.size()) line.text.erase(line.position, 1);
      return EditOutcome::Editing;

    case KeyKind::Left:
      line.insert = false;
      if (line.position > 0) --line.position;
      return EditOutcome::Editing;

    case KeyKind::Right:
      line.insert = false;
      if (line.position < line.text.size()) {
        ++line.position;
        return EditOutcome::Editing;
      }
      // Past the end the line grows by a blank, exactly as if one were typed.
      return Enter(line, 1, ' ');

    case KeyKind::Home:
      line.insert = false;
      line.position = 0;
      return EditOutcome::Editing;

    case KeyKind::End:
      line.insert = false;
      line.position = line.text.size();
      return EditOutcome::Editing;

    case KeyKind::Escape:
      line.insert = false;
      line.text.clear();
      line.position = 0;
      return EditOutcome::Editing;

    case KeyKind::Insert:
      line.insert = !line.insert;
      return EditOutcome::Editing;
  }
  return EditOutcome::Editing;
}
