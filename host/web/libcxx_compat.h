// What the web build's C++ library lacks: the libc++ of Debian's emscripten
// (3.1.6) has neither std::bit_cast nor std::to_chars for floating point.
// The web build puts this header before every source (-include), so that
// the console's number code compiles unchanged and gives the same digits as
// everywhere else. Each piece steps aside where the library has its own.
#pragma once

#include <version>

#include <bit>
#include <charconv>
#include <cstdio>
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
namespace std {
// The floating-point form with a precision, through the C library's printf:
// musl's conversion is exact and rounds ties to even, as std::to_chars does,
// and its forms (e.g. "5.6e+02" for 560 with precision 1) are the same.
// tests/web/digits_check.cpp holds it to the native library's digits.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  const char* pattern = "%.*g";
  if (format == chars_format::scientific) pattern = "%.*e";
  if (format == chars_format::fixed) pattern = "%.*f";
  if (format == chars_format::hex) pattern = "%.*a";
  const auto room = static_cast<size_t>(last - first);
  // snprintf writes a terminating zero that to_chars does not: ask for one
  // more byte and keep the text only when it fitted without it.
  char buffer[512];
  const int length = snprintf(buffer, sizeof buffer, pattern, precision, value);
  if (length < 0 || static_cast<size_t>(length) > room || static_cast<size_t>(length) >= sizeof buffer)
    return {last, errc::value_too_large};
  for (int i = 0; i < length; ++i) first[i] = buffer[i];
  return {first + length, errc{}};
}
}  // namespace std
#endif
