// The headless key script: UTF-8 text in which each character is one key
// press and names in angle brackets are special keys.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/key.h"

struct KeyScriptError {
  int line = 0;    // from 1
  int column = 0;  // from 1, counted in characters
  std::string message;
};

// The keys of a whole script, or the first error in it (message e.g.
// `unknown key name "<Foo>"`).
// Examples: "2\n" -> '2', Return; "<lt>" -> '<'; "<65>" -> 'A'; "\r" -> nothing;
// "<Foo>" -> error at its '<'.
std::variant<std::vector<Key>, KeyScriptError> ParseKeyScript(std::string_view script);
