// The headless key script: which keys a script presses, and where a bad one
// goes wrong.
#include "host/key_script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds script text to ParseKeyScript, which gives either the whole list of keys or one
// KeyScriptError with line, column and message, and checks each outcome from a table of cases.
// Char and Name build the expected keys, a character by its code and a named key by its kind, so
// that code 13 and Return stay different keys. Show only serves the failure messages.
constexpr Key Char(std::uint8_t code) { return Key::Character(code); }
constexpr Key Name(KeyKind kind) { return Key::Named(kind); }

// Characters appear as decimal codes in quotes and named keys as # and the number of their kind,
// so 'A' shows as '65' and control codes stay readable.
std::string Show(const std::vector<Key>& keys) {
  std::string text;
  for (const Key& key : keys) {
    text += key.kind == KeyKind::Character ? "'" + std::to_string(key.code) + "'"
                                           : "#" + std::to_string(static_cast<int>(key.kind));
    text += ' ';
  }
  return text;
}

}  // namespace

TEST(KeyScript, ScriptsPressTheseKeys) {
  struct Case {
    std::string script;
    std::vector<Key> keys;
  };
  // A carriage return presses nothing, so "a\r\nb" holds a single Return, the one from the
  // newline. Characters beyond ASCII go from UTF-8 to their code page 437 code: é becomes 0x82. A
  // ">" outside a name is an ordinary character.
  const Case cases[] = {
      {"2\n", {Char('2'), Name(KeyKind::Return)}},
      {"<lt>", {Char('<')}},
      {"<65>", {Char('A')}},
      {"<065>", {Char('A')}},  // decimal, whatever zeros lead it
      {"\r", {}},
      {"", {}},
      {" ~", {Char(' '), Char('~')}},
      {"a\r\nb", {Char('a'), Name(KeyKind::Return), Char('b')}},
      {"\t<Tab>", {Name(KeyKind::Tab), Name(KeyKind::Tab)}},
      {"<Return><BS><Del><Left><Right><Home><End><Ins><Esc><C-c>",
       {Name(KeyKind::Return), Name(KeyKind::Backspace), Name(KeyKind::Delete), Name(KeyKind::Left),
        Name(KeyKind::Right), Name(KeyKind::Home), Name(KeyKind::End), Name(KeyKind::Insert),
        Name(KeyKind::Escape), Name(KeyKind::Break)}},
      {">", {Char('>')}},
      {"a<lt>b>", {Char('a'), Char('<'), Char('b'), Char('>')}},
      {"<1><255>", {Char(1), Char(255)}},
      {"<10><13><9><127>", {Char(10), Char(13), Char(9), Char(127)}},  // codes, not Return, Tab or Del
      {"é⌂\u00A0", {Char(0x82), Char(127), Char(0xFF)}},
      {"☺Ω─µ", {Char(1), Char(0xEA), Char(0xC4), Char(0xE6)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const auto parsed = ParseKeyScript(c.script);
    // A failed parse is recorded and skipped, because std::get below would throw on the error
    // alternative and end the test before the remaining rows.
    if (const auto* error = std::get_if<KeyScriptError>(&parsed)) {
      ADD_FAILURE() << error->line << ":" << error->column << ": " << error->message;
      continue;
    }
    const auto& keys = std::get<std::vector<Key>>(parsed);
    EXPECT_EQ(keys, c.keys) << Show(keys);
  }
}

TEST(KeyScript, BadScriptsNameTheFirstProblemWhereItStands) {
  struct Case {
    std::string script;
    int line;
    int column;
    std::string message;
  };
  // Lines and columns count from 1 and name where the faulty piece starts: in "ab<return>" that is
  // the "<" at column 3. A name must close before the line ends or another "<" comes, so "a < b
  // <Return>" fails at its first "<". The row with a NUL passes its length of 4, since the string
  // would otherwise stop before that byte.
  const Case cases[] = {
      {"<Foo>", 1, 1, "unknown key name \"<Foo>\""},
      {"ab<return>", 1, 3, "unknown key name \"<return>\" (names are case-sensitive: \"<Return>\")"},
      {"<>", 1, 1, "unknown key name \"<>\""},
      {"< 5>", 1, 1, "unknown key name \"< 5>\""},
      {"x\n<", 2, 1, "unclosed \"<\" (write <lt> for the character \"<\")"},
      {"<Ret\nurn>", 1, 1, "unclosed \"<\""},
      {"<Return\r\n", 1, 1, "unclosed \"<\""},
      {"a < b <Return>", 1, 3, "unclosed \"<\""},
      {"<é>", 1, 1, "\"<\" does not open a key name"},
      {"<0>", 1, 1, "key code \"<0>\" is not between 1 and 255"},
      {"<256>", 1, 1, "key code \"<256>\" is not between 1 and 255"},
      {"<99999999999999999999>", 1, 1, "key code \"<99999999999999999999>\" is not between 1 and 255"},
      {"<000>", 1, 1, "key code \"<000>\" is not between 1 and 255"},
      {"\x1B", 1, 1, "control character U+001B is not a key: write its name, such as <Esc>, or <27> for its code"},
      {"a\x7F", 1, 2, "control character U+007F"},
      {std::string("1\n2\0", 4), 2, 2, "control character U+0000"},
      {"\x03", 1, 1, "control character U+0003"},
      {"é€", 1, 2, "character U+20AC \"€\" has no code page 437 code"},  // columns count characters
      {"\xEF\xBB\xBFhello", 1, 1, "character U+FEFF"},                    // a byte-order mark too
      {"\xC2\x85", 1, 1, "character U+0085"},                             // C1 control
      {"\t\r<X>", 1, 3, "unknown key name \"<X>\""},                      // tab and CR take a column
      {"\n\né\xFF", 3, 2, "invalid UTF-8 (byte 0xFF)"},
      {"\xC3", 1, 1, "invalid UTF-8 (byte 0xC3)"},              // cut short
      {"\xC0\xAF", 1, 1, "invalid UTF-8 (byte 0xC0)"},          // overlong "/"
      {"\xE0\x80\xAF", 1, 1, "invalid UTF-8 (byte 0xE0)"},      // overlong "/"
      {"\xED\xA0\x80", 1, 1, "invalid UTF-8 (byte 0xED)"},      // surrogate
      {"\xF4\x90\x80\x80", 1, 1, "invalid UTF-8 (byte 0xF4)"},  // past U+10FFFF
      {"a\x80", 1, 2, "invalid UTF-8 (byte 0x80)"},             // stray continuation
      {"<Re\xFF>", 1, 1, "\"<\" does not open a key name"},
      {"<Foo>\xFF", 1, 1, "unknown key name"},  // the first problem, not the worst
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const auto parsed = ParseKeyScript(c.script);
    const auto* error = std::get_if<KeyScriptError>(&parsed);
    // This has to stop the test, as the checks below dereference the pointer. The keys are fetched
    // only on failure, when the result does hold them.
    ASSERT_NE(error, nullptr) << Show(std::get<std::vector<Key>>(parsed));
    EXPECT_EQ(error->line, c.line);
    EXPECT_EQ(error->column, c.column);
    // Only the beginning is compared, so a row may leave out a hint that follows: "unclosed \"<\""
    // also matches the message that goes on to suggest <lt>.
    EXPECT_EQ(error->message.substr(0, c.message.size()), c.message) << error->message;
  }
}
