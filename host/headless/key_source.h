// Where a headless run's keys come from: a key script held in memory or read
// from a descriptor as its bytes arrive.
#pragma once

#include <string_view>
#include <variant>

#include "console/key.h"
#include "host/common/key_script.h"

// Where a headless run's keys come from, one at a time as the program asks.
class KeySource {
 public:
  struct End {};
  // The script could not be read (not its end); `error` is the errno.
  struct Unreadable {
    int error;
  };
  using Next = std::variant<Key, End, KeyScriptError, Unreadable>;

  virtual ~KeySource() = default;
  // The next key, waiting for it if it has not come yet.
  virtual Next NextKey() = 0;
};

// A script held whole in memory.
class KeysFromText : public KeySource {
 public:
  explicit KeysFromText(std::string_view script);
  Next NextKey() override;

 private:
  KeyScriptReader reader_;
};

// A script read from a file descriptor (which stays open; the caller closes
// it) a piece at a time, only when the keys read so far are used up: a pipe's
// keys are pressed as they arrive. End of input is the script's end; a read
// that fails (a directory, a closed descriptor, an I/O error) is Unreadable.
class KeysFromDescriptor : public KeySource {
 public:
  explicit KeysFromDescriptor(int fd) : fd_(fd) {}
  Next NextKey() override;

 private:
  int fd_;
  KeyScriptReader reader_;
};

// Reads a whole script through to its end without keeping its keys, so that
// a script file is checked before anything runs. Returns End, the first error
// or Unreadable (never a Key).
KeySource::Next CheckWholeScript(KeySource& keys);
