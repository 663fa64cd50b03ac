#include "console/prompted_input.h"

#include "console/fatal_error.h"
#include "console/line_editor.h"
#include "numbers/answer_reading.h"

namespace {

// Keeps the answer line drawn right after the prompt as it changes: wrapped
// and scrolled by the screen's own rules, with the cells it gives up blanked.
class AnswerOnScreen {
 public:
  explicit AnswerOnScreen(Screen& screen)
      : screen_(screen), startRow_(screen.cursorRow()), startColumn_(screen.cursorColumn()) {}

  // Draws the line and puts the cursor at its editing position.
  void Show(const AnswerLine& line) {
    // A drawing that scrolled nothing left the screen just as this line
    // makes it, so the same line again (a refused or an ignored key) would
    // change nothing: it costs nothing.
    if (settled_ && line.position == shownPosition_ && line.text == shownText_) return;
    const long scrollsBefore = screen_.scrollCount();
    screen_.PlaceCursor(startRow_, startColumn_);
    for (const char c : line.text) screen_.PutCharacter(static_cast<std::uint8_t>(c));
    // A line that grew past row 24 scrolled the screen, and its start with it.
    if (startRow_ <= Screen::kScrollingRows)
      startRow_ -= static_cast<int>(screen_.scrollCount() - scrollsBefore);
    BlankFromCursor(shownText_.size() > line.text.size() ? shownText_.size() - line.text.size() : 0);
    PlaceCursorAt(line.position, line.text.size());
    settled_ = screen_.scrollCount() == scrollsBefore;
    shownText_ = line.text;
    shownPosition_ = line.position;
  }

 private:
  // The cells that a shorter line no longer uses become blank; nothing
  // scrolls back.
  void BlankFromCursor(std::size_t count) {
    int row = screen_.cursorRow();
    int column = screen_.cursorColumn();
    for (std::size_t i = 0; i < count; ++i) {
      if (column > screen_.columns()) {
        if (row >= Screen::kScrollingRows) return;
        ++row;
        column = 1;
      }
      screen_.BlankCell(row, column++);
    }
  }

  // The cell of the character at `position`, or just past the last character
  // when the position is at the end (which may be the pending column).
  void PlaceCursorAt(std::size_t position, std::size_t length) {
    int row = startRow_;
    int column = startColumn_;
    const auto step = [&] {
      if (column > screen_.columns()) {
        row = row < Screen::kScrollingRows ? row + 1 : Screen::kScrollingRows;
        column = 1;
      }
    };
    for (std::size_t i = 0; i < position; ++i) {
      step();
      ++column;
    }
    if (position < length) step();
    screen_.PlaceCursor(row, column);
  }

  Screen& screen_;
  int startRow_;
  int startColumn_;
  // What the screen shows now; at the start, the empty line after the prompt.
  std::string shownText_;
  std::size_t shownPosition_ = 0;
  bool settled_ = true;
};

// Steps 1 to 3 of a question (see the header): the prompt, the edited answer
// and the newline after it.
std::string AskForAnswer(Console& console, std::string_view prompt) {
  Screen& screen = console.screen();
  screen.WriteCharacters(prompt);
  screen.WriteCharacters("? ");

  AnswerLine line;
  AnswerOnScreen answer(screen);
  console.SetInsertMode(false);
  KeyWait wait = KeyWait::FirstKeyOfAnswer;
  for (;;) {
    const EditOutcome outcome = ApplyKey(line, console.ReadKey(wait));
    wait = KeyWait::NextKey;
    console.SetInsertMode(line.insert);
    answer.Show(line);
    switch (outcome) {
      case EditOutcome::Editing:
        break;
      case EditOutcome::Refused:
        console.Beep();
        break;
      case EditOutcome::Finished:
        console.NewLine();
        return line.text;
      case EditOutcome::Break:
        BreakProgram(console);
    }
  }
}

// Step 6. The row below the answer stays empty; the refusal starts one row
// lower and the prompt comes again below "Redo from start".
void RefuseAnswer(Console& console, std::string_view reason) {
  if (!reason.empty()) {
    console.NewLine();
    console.Write(reason);
  }
  console.NewLine();
  console.Write("Redo from start");
  console.NewLine();
}

}  // namespace

float InputNumber(Console& console, std::string_view prompt) {
  for (;;) {
    const NumberAnswer answer = ReadNumberAnswer(AskForAnswer(console, prompt));
    switch (answer.verdict) {
      case AnswerVerdict::Accepted:
        return answer.value;
      case AnswerVerdict::Refused:
        RefuseAnswer(console, "");
        break;
      case AnswerVerdict::Overflow:
        RefuseAnswer(console, "Overflow");
        break;
      case AnswerVerdict::TypeMismatch:
        RefuseAnswer(console, "Type mismatch");
        break;
    }
  }
}

std::string InputText(Console& console, std::string_view prompt) {
  for (;;) {
    if (auto text = ReadTextAnswer(AskForAnswer(console, prompt))) return *std::move(text);
    RefuseAnswer(console, "");
  }
}
