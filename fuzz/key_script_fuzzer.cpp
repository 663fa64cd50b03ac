// Any bytes as a key script: either keys, or an error that names a line and
// a column inside the script.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "host/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  const auto parsed = ParseKeyScript(script);
  if (const auto* error = std::get_if<KeyScriptError>(&parsed)) {
    if (error->line < 1 || error->column < 1 || error->message.empty()) std::abort();
  } else if (std::get<std::vector<Key>>(parsed).size() > size) {
    std::abort();  // every key takes at least one byte
  }
  return 0;
}
