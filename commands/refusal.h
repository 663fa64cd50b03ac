// What a reader or a command says about a word it cannot take: one line
// that names the word and says what would be read there.
#pragma once

#include <string>
#include <variant>

struct Refusal {
  std::string problem;  // e.g. "'golden' is not a colour: ..."
};

// A reading: the value read, or the refusal.
template <class Value>
using ReadingOf = std::variant<Value, Refusal>;

// The word as a message quotes it: 'golden'.
inline std::string Quoted(std::string_view word) { return "'" + std::string(word) + "'"; }
