// What the web build's C++ library lacks: the libc++ of Debian's emscripten
// (3.1.6) has neither std::bit_cast nor std::to_chars for floating point.
// The web build puts this header before every source (-include), so that
// the console's number code compiles unchanged and gives the same digits as
// everywhere else. Each piece steps aside where the library has its own.
#pragma once

#include <version>

#include <bit>
#include <charconv>
#include <system_error>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "bit_cast needs types of one size");
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if !defined(__cpp_lib_to_chars)
#include "../../numbers/scientific_text.h"

namespace std {
// The scientific form with a precision, the one form the number code asks
// for, worked out exactly in integers (numbers/scientific_text.h): printf
// would do it too, but brings its whole formatting engine into the page.
// tests/web/digits_check.cpp holds it to the native library's digits.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  if (format != chars_format::scientific) return {last, errc::not_supported};
  return ScientificText(first, last, value, precision);
}
}  // namespace std
#endif
