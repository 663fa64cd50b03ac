#include "host/headless/key_source.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <utility>

namespace {

// Small enough to cost nothing, large enough that a long file takes few reads.
constexpr std::size_t kReadBytes = 8192;

// A reader's step as a source's next key; NeedMore is the caller's to handle.
KeySource::Next AsNext(KeyScriptReader::Step step) {
  if (const Key* key = std::get_if<Key>(&step)) return *key;
  if (auto* error = std::get_if<KeyScriptError>(&step)) return std::move(*error);
  return KeySource::End{};
}

}  // namespace

KeysFromText::KeysFromText(std::string_view script) {
  reader_.Feed(script);
  reader_.FeedEnd();
}

KeySource::Next KeysFromText::NextKey() { return AsNext(reader_.Next()); }

KeySource::Next KeysFromDescriptor::NextKey() {
  for (;;) {
    KeyScriptReader::Step step = reader_.Next();
    if (!std::holds_alternative<KeyScriptReader::NeedMore>(step)) return AsNext(std::move(step));
    char bytes[kReadBytes];
    const ssize_t got = read(fd_, bytes, sizeof bytes);
    if (got > 0) {
      reader_.Feed(std::string_view(bytes, static_cast<std::size_t>(got)));
    } else if (got == 0) {
      reader_.FeedEnd();
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // A descriptor left non-blocking by whoever gave it to us: wait for it.
      pollfd readable{fd_, POLLIN, 0};
      poll(&readable, 1, -1);
    } else if (errno != EINTR) {
      return Unreadable{errno};
    }
  }
}

KeySource::Next CheckWholeScript(KeySource& keys) {
  for (;;) {
    KeySource::Next next = keys.NextKey();
    if (!std::holds_alternative<Key>(next)) return next;
  }
}
