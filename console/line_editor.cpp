#include "console/line_editor.h"

EditOutcome ApplyKey(AnswerLine& line, Key key) {
  (void)line;
  return key.kind == KeyKind::Return ? EditOutcome::Finished : EditOutcome::Editing;
}
