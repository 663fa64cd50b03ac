/*
 * Checks how bytes typed at a terminal become keys, including sequences that arrive in pieces and
 * bytes with a special role. Decoded feeds bytes to a decoder and drains it until Next has no key
 * to give, which can also mean that a partial sequence or a suspend request is pending. The
 * decoder keeps its state between calls, so a test can feed it piece by piece, or pass an empty
 * string to collect what is left.
 */
#include "host/terminal/keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<Key> Decoded(KeyDecoder& decoder, const std::string& bytes) {
  decoder.Add(bytes);
  std::vector<Key> keys;
  while (const std::optional<Key> key = decoder.Next()) keys.push_back(*key);
  return keys;
}

// Joins three sequences as terminfo would give them with the common ones, which supply forms such
// as ESC [ D for Left. 0x1A is Ctrl+Z, the byte that asks to suspend.
KeyDecoder XtermDecoder() {
  std::vector<KeySequence> sequences = {{"\033OD", KeyKind::Left}, {"\033[2~", KeyKind::Insert},
                                        {"\177", KeyKind::Backspace}};
  for (KeySequence& common : CommonKeySequences()) sequences.push_back(common);
  return KeyDecoder(sequences, 0x1A);
}

}  // namespace

TEST(KeyDecoder, BytesBecomeKeys) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<Key> keys;
  };
  const Key left = Key::Named(KeyKind::Left);
  // Characters arrive as code page 437 codes: the UTF-8 bytes 303 251 (octal) are é, code 130, and
  // 316 251 are Ω, code 234.
  const Case cases[] = {
      {"characters", "a1", {Key::Character('a'), Key::Character('1')}},
      {"terminfo's Left", "\033OD", {left}},
      {"the other form of Left", "\033[D", {left}},
      {"Home in both modes and the VT220 form", "\033[H\033OH\033[1~", {Key::Named(KeyKind::Home), Key::Named(KeyKind::Home), Key::Named(KeyKind::Home)}},
      {"Insert, Delete, End", "\033[2~\033[3~\033[4~", {Key::Named(KeyKind::Insert), Key::Named(KeyKind::Delete), Key::Named(KeyKind::End)}},
      {"UTF-8", "\303\251\316\251", {Key::Character(130), Key::Character(234)}},
      {"keys without a use here are dropped whole", "\033[15~x\033OAy\033[1;5Az", {Key::Character('x'), Key::Character('y'), Key::Character('z')}},
      {"Escape followed by a character (Alt+x)", "\033x", {Key::Named(KeyKind::Escape), Key::Character('x')}},
      {"Backspace and Return", "\177\r", {Key::Named(KeyKind::Backspace), Key::Named(KeyKind::Return)}},
      {"Ctrl+C", "\003", {Key::Named(KeyKind::Break)}},
      {"a stray continuation byte", "\251a", {Key::Character('a')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder decoder = XtermDecoder();
    EXPECT_EQ(Decoded(decoder, c.bytes), c.keys);
    // Complete input must leave nothing waiting, or the next key would be joined to leftovers.
    EXPECT_FALSE(decoder.Holding());
  }
}

TEST(KeyDecoder, APartialSequenceWaitsUntilItEndsOrTimeIsUp) {
  KeyDecoder decoder = XtermDecoder();
  EXPECT_TRUE(Decoded(decoder, "\033").empty());
  EXPECT_TRUE(decoder.Holding());
  EXPECT_TRUE(Decoded(decoder, "[").empty());
  EXPECT_EQ(Decoded(decoder, "D"), std::vector<Key>{Key::Named(KeyKind::Left)});

  // A lone Escape: nothing more comes within the wait.
  EXPECT_TRUE(Decoded(decoder, "\033").empty());
  // Flush yields no key itself; it ends the wait, and the next drain delivers the Escape.
  decoder.Flush();
  EXPECT_EQ(Decoded(decoder, ""), std::vector<Key>{Key::Named(KeyKind::Escape)});

  // Half a UTF-8 character, then the rest.
  EXPECT_TRUE(Decoded(decoder, "\303").empty());
  EXPECT_EQ(Decoded(decoder, "\251"), std::vector<Key>{Key::Character(130)});
}

TEST(KeyDecoder, CtrlZAsksToSuspendAndTheKeysAfterItWait) {
  KeyDecoder decoder = XtermDecoder();
  // Octal 032 is 0x1A. Draining stops there, so b stays queued until TakeSuspend has collected the
  // request, which it reports once.
  EXPECT_EQ(Decoded(decoder, "a\032b"), std::vector<Key>{Key::Character('a')});
  EXPECT_TRUE(decoder.TakeSuspend());
  EXPECT_FALSE(decoder.TakeSuspend());
  EXPECT_EQ(Decoded(decoder, ""), std::vector<Key>{Key::Character('b')});
}

TEST(KeyDecoder, AControlByteCanBeTakenOutOfTheTypeAhead) {
  KeyDecoder decoder = XtermDecoder();
  // An octal escape has at most three digits, so this is 1, 2, Ctrl+C and 3. Taking the control
  // byte out of the middle must keep the order of the rest.
  decoder.Add("12\0033");
  EXPECT_TRUE(decoder.TakeControlByte('\003'));
  EXPECT_FALSE(decoder.TakeControlByte('\003'));
  EXPECT_EQ(Decoded(decoder, ""), (std::vector<Key>{Key::Character('1'), Key::Character('2'), Key::Character('3')}));
}
