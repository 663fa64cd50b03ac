// Any bytes as a key script: either keys, or an error that names a line and
// a column inside the script; and the same result when the bytes come in
// pieces, as from a pipe.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>
#include <vector>

#include "host/common/key_script.h"

namespace {

// The script fed in pieces of 1 to 7 bytes (lengths taken from the script
// itself), the keys taken after each piece.
std::variant<std::vector<Key>, KeyScriptError> ReadInPieces(std::string_view script) {
  KeyScriptReader reader;
  std::vector<Key> keys;
  for (std::size_t at = 0;;) {
    if (at < script.size()) {
      const std::size_t piece = 1 + static_cast<unsigned char>(script[at]) % 7;
      reader.Feed(script.substr(at, piece));
      at += piece;
    } else {
      reader.FeedEnd();
    }
    for (;;) {
      KeyScriptReader::Step step = reader.Next();
      if (const Key* key = std::get_if<Key>(&step)) {
        keys.push_back(*key);
      } else if (const auto* error = std::get_if<KeyScriptError>(&step)) {
        return *error;
      } else if (std::holds_alternative<KeyScriptReader::End>(step)) {
        return keys;
      } else {
        break;
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  const auto parsed = ParseKeyScript(script);
  if (const auto* error = std::get_if<KeyScriptError>(&parsed)) {
    if (error->line < 1 || error->column < 1 || error->message.empty()) std::abort();
  } else if (std::get<std::vector<Key>>(parsed).size() > size) {
    std::abort();  // every key takes at least one byte
  }
  const auto pieces = ReadInPieces(script);
  if (pieces.index() != parsed.index()) std::abort();
  if (const auto* error = std::get_if<KeyScriptError>(&parsed)) {
    const auto& other = std::get<KeyScriptError>(pieces);
    if (other.line != error->line || other.column != error->column || other.message != error->message) std::abort();
  } else if (std::get<std::vector<Key>>(pieces) != std::get<std::vector<Key>>(parsed)) {
    std::abort();
  }
  return 0;
}
