// How text is read as a number: blanks skipped, sign, digits, one point,
// exponent letter, radix forms, type characters, 18 significant digits, and
// the product rounded to a 64-bit significand and then to double precision.
#pragma once

#include <cstddef>
#include <string_view>

enum class NumberError { None, Overflow, TypeMismatch };

struct NumberReading {
  double value = 0;        // never -0 when there were no digits
  std::size_t length = 0;  // characters taken: the number, its type character and the blanks inside it
  NumberError error = NumberError::None;
};

// Reads the number at the start of `text`; whatever follows it is not looked at.
// Examples: "12abc" -> 12 (length 2); " 5 6" -> 56; "&HFFFF" -> -1; "abc" -> 0;
// "1D309" -> Overflow; "5.0%" -> TypeMismatch.
NumberReading ReadNumber(std::string_view text);
