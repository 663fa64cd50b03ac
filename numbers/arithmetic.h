// The arithmetic limits: a division of a non-zero value by zero, the square
// root of a negative number, and a value too large for the precision it is
// stored into. Reaching one throws, so no infinity or not-a-number value is
// ever formed or shown.
#pragma once

#include <string_view>

#include "numbers/extended.h"

enum class ArithmeticLimit { DivisionByZero, IllegalFunctionCall, Overflow };

struct ArithmeticLimitReached {
  ArithmeticLimit limit;
};

// "Division by zero", "Illegal function call" or "Overflow".
std::string_view LimitName(ArithmeticLimit limit);

// dividend / divisor. Examples: 6 / 3 -> 2; 5 / 0 -> DivisionByZero; 0 / 0 -> Overflow.
Extended Quotient(Extended dividend, Extended divisor);
// The correctly rounded square root; that of -0 is -0. Example: -4 -> IllegalFunctionCall.
Extended SquareRoot(Extended value);
// The value rounded once to single (double) precision, as it is stored.
// Overflow where the rounded magnitude is beyond the largest finite value:
// 3.4028235677973366e38 and above for single precision.
float StoreSingle(Extended value);
double StoreDouble(Extended value);
