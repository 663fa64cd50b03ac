// How the bytes typed at the terminal become keys of the line editor: UTF-8
// characters (host/common/typed_character.h), and the escape sequences of the
// editing keys as terminfo names them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"
#include "host/common/typed_character.h"

// A byte sequence that a key sends, such as terminfo's kcub1 ("\033OD").
struct KeySequence {
  std::string bytes;
  KeyKind kind;
};

// The sequences of the editing keys that terminals send whatever their
// terminfo entry says: the arrows, Home and End in xterm's normal and
// application modes and the VT220 and rxvt forms, Insert and Delete.
std::vector<KeySequence> CommonKeySequences();

// Turns bytes into keys as they arrive. A byte sequence that may still grow
// into a longer one (an Escape that may start a sequence, half a UTF-8
// character) is held until more bytes come or the caller decides that no
// more will (Flush, after a short wait: a lone Escape must feel immediate).
//   "a"            -> 'a'
//   "\033[D"       -> Left            "\033" then Flush -> Escape
//   "\303\251"     -> é (130)         "\033[15~" (F5)   -> nothing
//   "\032" (Ctrl+Z) -> the suspend request, see TakeSuspend
class KeyDecoder {
 public:
  // `sequences`: what the terminal's keys send (terminfo's and the common
  // ones); the longest match wins. `suspendByte`: the byte that asks to
  // suspend the program (the terminal's VSUSP character), or -1 for none.
  KeyDecoder(std::vector<KeySequence> sequences, int suspendByte);

  void Add(std::string_view bytes);
  // The next whole key, or nothing when none is complete.
  std::optional<Key> Next();
  // True when bytes are held that may be the start of a longer sequence.
  bool Holding() const { return !pending_.empty(); }
  // No more bytes of a held sequence are coming: what is held counts as it
  // stands (an Escape alone is Escape; the rest of it follows as typed).
  void Flush() { flushing_ = true; }
  // True once for every suspend byte seen; Next gives no key while one is
  // untaken, so the keys after it stay queued until the program is back.
  bool TakeSuspend();
  // Takes the first `byte` (a control character such as Ctrl+C) out of the
  // bytes not yet decoded, leaving the rest queued; false when there is none.
  bool TakeControlByte(char byte);
  // Forgets every byte and key not yet taken.
  void Clear();

 private:
  enum class Match { None, Partial, Whole };
  Match MatchSequence(std::size_t& length, KeyKind& kind) const;
  std::optional<Key> DecodeOne();

  std::vector<KeySequence> sequences_;
  int suspendByte_;
  std::string pending_;
  bool flushing_ = false;
  int suspends_ = 0;
};
