// A double in scientific form with a given precision, as
// std::to_chars(first, last, value, std::chars_format::scientific, precision)
// writes it, worked out exactly in integer arithmetic: for a C++ library that
// lacks the floating-point to_chars (the web build's, host/web/libcxx_compat.h).
#pragma once

#include <charconv>

// The digits are the exact value rounded once to precision + 1 significant
// digits, ties to even; then "e", the exponent's sign and at least two of
// its digits. Infinities and not-a-number values are "inf" and "nan".
// Too little room gives {last, std::errc::value_too_large}.
// Examples: (1234.5, 3) -> "1.234e+03" (a tie: to even); (0.1, 20) ->
// "1.00000000000000005551e-01"; (5e-324, 0) -> "5e-324"; (-0.0, 1) -> "-0.0e+00".
std::to_chars_result ScientificText(char* first, char* last, double value, int precision);
