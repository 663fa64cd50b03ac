// How each key edits the answer line: the text, the position, the insert
// flag, and which keys are refused with a beep.
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr Key kReturn = Key::Named(KeyKind::Return);
constexpr Key kBackspace = Key::Named(KeyKind::Backspace);
constexpr Key kDelete = Key::Named(KeyKind::Delete);
constexpr Key kLeft = Key::Named(KeyKind::Left);
constexpr Key kRight = Key::Named(KeyKind::Right);
constexpr Key kHome = Key::Named(KeyKind::Home);
constexpr Key kEnd = Key::Named(KeyKind::End);
constexpr Key kInsert = Key::Named(KeyKind::Insert);
constexpr Key kEscape = Key::Named(KeyKind::Escape);
constexpr Key kTab = Key::Named(KeyKind::Tab);
constexpr Key kBreak = Key::Named(KeyKind::Break);

constexpr Key Typed(unsigned char c) { return Key::Character(c); }

std::string Letters(std::size_t count) { return std::string(count, 'a'); }
std::string Blanks(std::size_t count) { return std::string(count, ' '); }
const std::string kFull = Letters(kMaxAnswerLength);

struct Row {
  const char* why;
  // The line before the keys.
  std::string text;
  std::size_t position;
  bool insert;
  std::vector<Key> keys;
  // The line after them.
  std::string wantText;
  std::size_t wantPosition;
  bool wantInsert;
  int wantBeeps;  // keys answered with Refused
  EditOutcome wantLast = EditOutcome::Editing;
};

void Check(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    AnswerLine line{row.text, row.position, row.insert};
    int beeps = 0;
    EditOutcome last = EditOutcome::Editing;
    for (const Key& key : row.keys) {
      const AnswerLine before = line;
      last = ApplyKey(line, key);
      if (last == EditOutcome::Refused) {
        ++beeps;
        // A refusal is a beep and nothing else.
        EXPECT_EQ(line.text, before.text);
        EXPECT_EQ(line.position, before.position);
      }
    }
    EXPECT_EQ(line.text, row.wantText);
    EXPECT_EQ(line.position, row.wantPosition);
    EXPECT_EQ(line.insert, row.wantInsert);
    EXPECT_EQ(beeps, row.wantBeeps);
    EXPECT_EQ(last, row.wantLast);
  }
}

TEST(LineEditor, TypedCharactersOverwriteOrInsertUpToTheLimit) {
  Check({
      {"overwrite replaces the character at the position", "abc", 1, false, {Typed('x')}, "axc", 2, false, 0},
      {"overwrite appends at the end", "abc", 3, false, {Typed('x')}, "abcx", 4, false, 0},
      {"insert puts it before the character", "abc", 1, true, {Typed('x')}, "axbc", 2, true, 0},
      {"typing into the empty line", "", 0, false, {Typed('h'), Typed('i')}, "hi", 2, false, 0},
      {"32 and 254 are taken; 0, 31 and 255 are ignored without a beep", "", 0, false,
       {Typed(0), Typed(31), Typed(32), Typed(254), Typed(255)}, " \xFE", 2, false, 0},
      {"a 256th character at the end beeps", kFull, 255, false, {Typed('x')}, kFull, 255, false, 1,
       EditOutcome::Refused},
      {"a 256th character inserted beeps and insert mode stays on", kFull, 10, true, {Typed('x')}, kFull, 10,
       true, 1, EditOutcome::Refused},
      {"on a full line, overwriting a character still works", kFull, 10, false, {Typed('x')},
       Letters(10) + "x" + Letters(244), 11, false, 0},
      {"the 255th character is taken, the 256th refused", Letters(254), 254, true, {Typed('b'), Typed('c')},
       Letters(254) + "b", 255, true, 1, EditOutcome::Refused},
      {"editing goes on after a refusal", kFull, 255, false, {Typed('x'), kBackspace}, Letters(254), 254, false,
       1},
      {"Insert toggles the flag", "abc", 1, false, {kInsert}, "abc", 1, true, 0},
      {"Insert twice is overwrite again", "abc", 1, false, {kInsert, kInsert}, "abc", 1, false, 0},
      {"typed, Home, Insert, typed", "", 0, false, {Typed('h'), Typed('i'), kHome, kInsert, Typed('X')}, "Xhi",
       1, true, 0},
  });
}

TEST(LineEditor, BackspaceDeleteAndEscapeRemoveCharacters) {
  Check({
      {"Backspace removes the character on the left", "abc", 2, false, {kBackspace}, "ac", 1, false, 0},
      {"Backspace at the end", "abc", 3, false, {kBackspace}, "ab", 2, false, 0},
      {"Backspace at 0 removes the character at the position", "abc", 0, false, {kBackspace}, "bc", 0, false, 0},
      {"Backspace on the empty line does nothing", "", 0, false, {kBackspace}, "", 0, false, 0},
      {"Backspace leaves insert mode on", "abc", 2, true, {kBackspace}, "ac", 1, true, 0},
      {"Delete removes the character at the position", "abc", 1, false, {kDelete}, "ac", 1, false, 0},
      {"Delete at the end does nothing", "abc", 3, false, {kDelete}, "abc", 3, false, 0},
      {"Delete leaves insert mode on", "abc", 0, true, {kDelete}, "bc", 0, true, 0},
      {"Escape empties the line and ends insert mode", "abc", 2, true, {kEscape}, "", 0, false, 0},
  });
}

TEST(LineEditor, MovementKeysEndInsertMode) {
  Check({
      {"Left", "abc", 2, true, {kLeft}, "abc", 1, false, 0},
      {"Left at 0 stays", "abc", 0, true, {kLeft}, "abc", 0, false, 0},
      {"Right", "abc", 1, true, {kRight}, "abc", 2, false, 0},
      {"Right at the end appends a blank", "ab", 2, false, {kRight}, "ab ", 3, false, 0},
      {"Right at the end in insert mode appends a blank too", "ab", 2, true, {kRight}, "ab ", 3, false, 0},
      {"Right onto the end of a full line moves", kFull, 254, false, {kRight}, kFull, 255, false, 0},
      // The one refusal that changes something: Right always ends insert mode.
      {"Right at the end of a full line beeps and ends insert mode", kFull, 255, true, {kRight}, kFull, 255,
       false, 1, EditOutcome::Refused},
      {"Home", "abc", 2, true, {kHome}, "abc", 0, false, 0},
      {"End", "abc", 1, true, {kEnd}, "abc", 3, false, 0},
  });
}

TEST(LineEditor, TabEntersBlanksUpToTheNextMultipleOfEight) {
  Check({
      {"at 0 eight blanks", "", 0, false, {kTab}, Blanks(8), 8, false, 0},
      {"at 3 five blanks", "abc", 3, false, {kTab}, "abc" + Blanks(5), 8, false, 0},
      {"at 8 eight blanks", Letters(8), 8, false, {kTab}, Letters(8) + Blanks(8), 16, false, 0},
      {"insert mode inserts them", "abcdefghij", 2, true, {kTab}, "ab" + Blanks(6) + "cdefghij", 8, true, 0},
      {"overwrite mode writes over the characters", "abcdefghij", 2, false, {kTab}, "ab" + Blanks(6) + "ij", 8,
       false, 0},
      {"overwrite mode writes over the end and appends", "abcde", 2, false, {kTab}, "ab" + Blanks(6), 8, false,
       0},
      {"up to exactly 255 is taken", Letters(247), 247, false, {kTab}, Letters(247) + " ", 248, false, 0},
      {"past 255 none is entered", Letters(250), 250, false, {kTab}, Letters(250), 250, false, 1,
       EditOutcome::Refused},
      // Only the resulting length counts: overwritten characters do not add.
      {"overwriting inside a full line is taken", kFull, 100, false, {kTab},
       Letters(100) + Blanks(4) + Letters(151), 104, false, 0},
      {"overwriting that runs past 255 is refused", Letters(252), 250, false, {kTab}, Letters(252), 250, false, 1,
       EditOutcome::Refused},
      {"inserting into a full line is refused, insert mode stays on", kFull, 100, true, {kTab}, kFull, 100, true,
       1, EditOutcome::Refused},
  });
}

TEST(LineEditor, ReturnAndBreakEndTheEditing) {
  Check({
      {"Return finishes where the position stands", "abc", 1, true, {kReturn}, "abc", 1, false, 0,
       EditOutcome::Finished},
      {"Return on the empty line", "", 0, false, {kReturn}, "", 0, false, 0, EditOutcome::Finished},
      {"Ctrl+C moves to the end of the line", "abc", 1, true, {kBreak}, "abc", 3, false, 0, EditOutcome::Break},
  });
}

}  // namespace
