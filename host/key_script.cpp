#include "host/key_script.h"

std::variant<std::vector<Key>, KeyScriptError> ParseKeyScript(std::string_view script) {
  std::vector<Key> keys;
  for (char c : script)
    keys.push_back(c == '\n' ? Key::Named(KeyKind::Return) : Key::Character(static_cast<std::uint8_t>(c)));
  return keys;
}
