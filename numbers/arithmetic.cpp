#include "numbers/arithmetic.h"

#include <cmath>

std::string_view LimitName(ArithmeticLimit limit) {
  switch (limit) {
    case ArithmeticLimit::DivisionByZero:
      return "Division by zero";
    case ArithmeticLimit::IllegalFunctionCall:
      return "Illegal function call";
    case ArithmeticLimit::Overflow:
      break;
  }
  return "Overflow";
}

Extended Quotient(Extended dividend, Extended divisor) {
  if (divisor == Extended(0)) {
    throw ArithmeticLimitReached{dividend == Extended(0) ? ArithmeticLimit::Overflow
                                                         : ArithmeticLimit::DivisionByZero};
  }
  return dividend / divisor;
}

Extended SquareRoot(Extended value) {
  if (value < Extended(0)) throw ArithmeticLimitReached{ArithmeticLimit::IllegalFunctionCall};
  return Sqrt(value);
}

float StoreSingle(Extended value) {
  const float stored = value.ToFloat();
  if (std::isinf(stored)) throw ArithmeticLimitReached{ArithmeticLimit::Overflow};
  return stored;
}

double StoreDouble(Extended value) {
  const double stored = value.ToDouble();
  if (std::isinf(stored)) throw ArithmeticLimitReached{ArithmeticLimit::Overflow};
  return stored;
}
