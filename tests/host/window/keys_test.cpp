// The window's keyboard events as the line editor receives them: typed text
// in code page 437, the editing keys, Ctrl+C, and the window's own keys.
#include "host/window/keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/line_editor.h"

namespace {

// Builds SDL events by hand and follows them through the window's key mapping, with no window or
// event queue involved. For the editing tests each event becomes zero or more keys, which the
// console's own ApplyKey applies in order to a fresh AnswerLine, so mapping and editor are checked
// together. The full-screen test looks at the mapping's result itself, and the broken-text test
// calls the text decoder directly, where an editor would hide which keys arrived.
SDL_Event Typed(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // The event starts zeroed and the copy stops one byte short of the buffer, so the text stays
  // terminated even when it is cut.
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  return event;
}

SDL_Event Pressed(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = key;
  event.key.keysym.mod = modifiers;
  return event;
}

// What the tests observe after the last event: the line, its insert mode, and what the last key
// led to.
struct Edit {
  std::string text;
  bool insert;
  EditOutcome outcome;
};

// The events, through the window's mapping, applied to an empty answer.
Edit EditWith(const std::vector<SDL_Event>& events) {
  AnswerLine line;
  // Events that map to no key leave this as it is, so a list of ignored events reports Editing.
  // Otherwise the last key decides, and a Return does not stop the keys after it from being
  // applied.
  EditOutcome outcome = EditOutcome::Editing;
  for (const SDL_Event& event : events)
    for (const Key key : InputFor(event).keys) outcome = ApplyKey(line, key);
  return {line.text, line.insert, outcome};
}

TEST(WindowKeys, EveryEditingKeyReachesTheLineEditor) {
  struct Row {
    const char* why;
    std::vector<SDL_Event> events;
    Edit want;
  };
  // Insert mode starts off, so a character typed after Left or Home replaces the one under the
  // cursor. The keypad row runs 7 as Home, period as Delete (leaving "23"), 1 as End, 4 as Left
  // and 0 as Insert, so x goes in before the 3: "2x3". Literals such as "a\x81" "b" are split
  // because a hex escape would otherwise swallow the b.
  const Row rows[] = {
      {"typed text", {Typed("4.7")}, {"4.7", false, EditOutcome::Editing}},
      {"a non-ASCII character in its code page 437 code", {Typed("\xc3\xa9")}, {"\x82", false, EditOutcome::Editing}},
      {"several characters in one event (compose, an input method)",
       {Typed("a\xc3\xbc" "b")}, {"a\x81" "b", false, EditOutcome::Editing}},
      {"a character code page 437 lacks is not typed", {Typed("1\xe2\x82\xac" "2")}, {"12", false, EditOutcome::Editing}},
      {"Return", {Typed("12"), Pressed(SDLK_RETURN)}, {"12", false, EditOutcome::Finished}},
      {"keypad Enter", {Typed("12"), Pressed(SDLK_KP_ENTER)}, {"12", false, EditOutcome::Finished}},
      {"Backspace", {Typed("123"), Pressed(SDLK_BACKSPACE)}, {"12", false, EditOutcome::Editing}},
      {"Delete", {Typed("123"), Pressed(SDLK_HOME), Pressed(SDLK_DELETE)}, {"23", false, EditOutcome::Editing}},
      {"Left, then overwrite", {Typed("123"), Pressed(SDLK_LEFT), Typed("x")}, {"12x", false, EditOutcome::Editing}},
      {"Right at the end adds a blank", {Typed("1"), Pressed(SDLK_RIGHT)}, {"1 ", false, EditOutcome::Editing}},
      {"Home, then overwrite", {Typed("123"), Pressed(SDLK_HOME), Typed("x")}, {"x23", false, EditOutcome::Editing}},
      {"End", {Typed("123"), Pressed(SDLK_HOME), Pressed(SDLK_END), Typed("4")}, {"1234", false, EditOutcome::Editing}},
      {"Insert switches insert mode on",
       {Typed("13"), Pressed(SDLK_LEFT), Pressed(SDLK_INSERT), Typed("2")}, {"123", true, EditOutcome::Editing}},
      {"Escape empties the line", {Typed("123"), Pressed(SDLK_ESCAPE)}, {"", false, EditOutcome::Editing}},
      {"Tab blanks to the next multiple of 8", {Typed("12"), Pressed(SDLK_TAB)}, {"12      ", false, EditOutcome::Editing}},
      {"Ctrl+C is the break key", {Typed("12"), Pressed(SDLK_c, KMOD_LCTRL)}, {"12", false, EditOutcome::Break}},
      {"Ctrl+Break too", {Pressed(SDLK_PAUSE, KMOD_RCTRL)}, {"", false, EditOutcome::Break}},
      {"the keypad's editing keys with Num Lock off",
       {Typed("123"), Pressed(SDLK_KP_7), Pressed(SDLK_KP_PERIOD), Pressed(SDLK_KP_1), Pressed(SDLK_KP_4),
        Pressed(SDLK_KP_0), Typed("x")},
       {"2x3", true, EditOutcome::Editing}},
      {"with Num Lock on the keypad types (as text) and its key press does nothing",
       {Pressed(SDLK_KP_4, KMOD_NUM), Typed("4")}, {"4", false, EditOutcome::Editing}},
      {"a printable key press is no key: its text is", {Pressed(SDLK_a), Pressed(SDLK_a, KMOD_LCTRL)},
       {"", false, EditOutcome::Editing}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    const Edit got = EditWith(row.events);
    // The fields are compared one by one because Edit defines no equality, and a failure then
    // names the field that differs.
    EXPECT_EQ(got.text, row.want.text);
    EXPECT_EQ(got.insert, row.want.insert);
    EXPECT_EQ(got.outcome, row.want.outcome);
  }
}

TEST(WindowKeys, FullScreenKeysAreTheWindowsOwn) {
  for (const SDL_Event& event : {Pressed(SDLK_F11), Pressed(SDLK_RETURN, KMOD_LALT), Pressed(SDLK_KP_ENTER, KMOD_RALT)}) {
    // Reading the key member is valid here because all three events come from Pressed; the key
    // code tells the cases apart in a failure.
    SCOPED_TRACE(event.key.keysym.sym);
    const WindowInput input = InputFor(event);
    EXPECT_TRUE(input.toggleFullScreen);
    EXPECT_TRUE(input.keys.empty()) << "Alt+Return must not also end the answer";
  }
  // The counterpart to the Alt cases: Return without a modifier must stay an editing key, or no
  // answer could be finished with it.
  EXPECT_FALSE(InputFor(Pressed(SDLK_RETURN)).toggleFullScreen);
}

TEST(WindowKeys, BrokenTextTypesNothingAndControlCharactersAreTheTerminals) {
  struct Row {
    const char* why;
    const char* text;
    std::vector<Key> keys;
  };
  // Broken bytes are dropped without taking their neighbours along: after the lone lead byte \xe2
  // the decoder must look at the a again as a new character. Of the control characters, \x01 gives
  // no key, while \x1b and \x7f become Escape and Backspace. The four-byte sequence is well formed
  // but yields no key.
  const Row rows[] = {
      {"a lone continuation byte", "\x80" "7", {Key::Character('7')}},
      {"a cut sequence", "\xc3", {}},
      {"a lead byte before ASCII", "\xe2" "a", {Key::Character('a')}},
      {"control characters as the terminal reads them", "\x01\x1b\x7f",
       {Key::Named(KeyKind::Escape), Key::Named(KeyKind::Backspace)}},
      {"outside the Basic Multilingual Plane", "\xf0\x9f\x98\x80", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    // Comparing the key lists shows order and number too; in an edited line, an Escape would erase
    // what came before it.
    EXPECT_EQ(KeysForText(row.text), row.keys);
  }
}

}  // namespace
