// The one text form of every number the program shows, for single and
// double precision.
#pragma once

#include <string>

// The number text: a sign character ("-" for a negative number, otherwise a
// blank) followed by the digits. Built in three steps:
//
// 1. Digits. The value (a single widened to double, which is exact) is
//    converted to 16 significant digits, correctly rounded; trailing zeros are
//    dropped. That gives a digit string D of n digits and an exponent e with
//    value = D x 10^e. Zero and -0 give D = "0", e = 0 and a blank sign.
// 2. Precision P: 7 for single, 16 for double. When D is longer than P, the
//    digit at place P + 1 alone decides, half up: 5 or more adds one at place
//    P, with carry; a carry out of the first digit leaves D = "1". The digits
//    after P are dropped (e grows by their number), then trailing zeros again.
//    So a single shows its 16-digit string rounded half up to 7 digits:
//      10000005f  = 1000000500000000 -> 1000001 -> "1.000001E+07" (not to even)
//      16777215f  = 1677721500000000 -> 1677722 -> "1.677722E+07"
//      0.01f      = 9999999776482582 -> 1 (carry) -> ".01"
// 3. Layout. Exponent form when e + n > P (too many places before the point)
//    or e < -P (too many after it); otherwise fixed form:
//      e >= 0:         D, then e zeros              560, 5600000000
//      e + n > 0:      D with a point inside        123.456, 33.33333
//      e + n <= 0:     ".", -(e + n) zeros, then D  .56, .0000001 (no "0.")
//    Exponent form: the first digit, "." and the rest when n > 1, "E" (single)
//    or "D" (double), the sign of e + n - 1 and its magnitude in two digits,
//    or three from 100 on: 1E+07, 1.5E-07, 3.402823E+38, 1D+16, 1D+100.
//
// Infinity and NaN never reach here: callers stop at the arithmetic limits
// first (asserted).
// Examples: NumberText(0.56f) -> " .56"; NumberText(-2.5f) -> "-2.5";
// NumberText(5.6e9) -> " 5600000000"; NumberText(1e16) -> " 1D+16".
std::string NumberText(float value);
std::string NumberText(double value);
