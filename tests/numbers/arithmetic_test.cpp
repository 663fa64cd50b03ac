// The arithmetic limits and the stores that round once.
#include "numbers/arithmetic.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

namespace {

template <typename Formula>
std::optional<ArithmeticLimit> LimitOf(Formula formula) {
  try {
    formula();
  } catch (const ArithmeticLimitReached& reached) {
    return reached.limit;
  }
  return std::nullopt;
}

}  // namespace

TEST(Arithmetic, LimitsAreReachedWhereTheyAreNamed) {
  using X = Extended;
  struct Case {
    const char* name;
    void (*formula)();
    std::optional<ArithmeticLimit> limit;
  };
  const Case cases[] = {
      {"5 / 0", [] { Quotient(X(5), X(0)); }, ArithmeticLimit::DivisionByZero},
      {"-5 / -0", [] { Quotient(X(-5), X(-0.0f)); }, ArithmeticLimit::DivisionByZero},
      {"0 / 0", [] { Quotient(X(0), X(0)); }, ArithmeticLimit::Overflow},
      {"0 / 5", [] { Quotient(X(0), X(5)); }, std::nullopt},
      {"sqrt -4", [] { SquareRoot(X(-4)); }, ArithmeticLimit::IllegalFunctionCall},
      {"sqrt -0", [] { SquareRoot(X(-0.0f)); }, std::nullopt},
      {"single 1e20 x 1e20", [] { StoreSingle(X(1e20f) * X(1e20f)); }, ArithmeticLimit::Overflow},
      // The largest single plus just under half a step still rounds down to it.
      {"single just below the overflow threshold", [] { StoreSingle(X(3.4028235677973362e38)); },
       std::nullopt},
      {"single at the overflow threshold", [] { StoreSingle(X(3.4028235677973366e38)); },
       ArithmeticLimit::Overflow},
      {"double beyond the largest", [] { StoreDouble(X(DBL_MAX) * X(2)); }, ArithmeticLimit::Overflow},
      {"single underflows silently", [] { StoreSingle(X(1e-30f) * X(1e-30f)); }, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LimitOf(c.formula), c.limit);
  }
}

TEST(Arithmetic, LimitNames) {
  EXPECT_EQ(LimitName(ArithmeticLimit::DivisionByZero), "Division by zero");
  EXPECT_EQ(LimitName(ArithmeticLimit::IllegalFunctionCall), "Illegal function call");
  EXPECT_EQ(LimitName(ArithmeticLimit::Overflow), "Overflow");
}

// 16777217 lies halfway between two singles. 2^-38 more is still held by a
// 64-bit significand (2^24 down to 2^-38 is 63 bits), so the store rounds up;
// through double precision it would be lost and the tie would go to even.
TEST(Arithmetic, ExpressionsCarry64BitsAndRoundOnceAtTheStore) {
  const Extended justAboveTheTie = Extended(16777216.0f) + Extended(1.0f) + Extended(std::ldexp(1.0f, -38));
  EXPECT_EQ(StoreSingle(justAboveTheTie), 16777218.0f);
  const Extended tie = Extended(16777216.0f) + Extended(1.0f);
  EXPECT_EQ(StoreSingle(tie), 16777216.0f);
  const Extended beyond64Bits = Extended(16777216.0f) + Extended(1.0f) + Extended(std::ldexp(1.0f, -40));
  EXPECT_EQ(StoreSingle(beyond64Bits), 16777216.0f);
}

// The stores round once, straight from the 64-bit value, into the subnormals
// as well; only a magnitude beyond the largest finite value is the limit.
TEST(Arithmetic, StoresRoundOnceIntoTheSubnormalsAndOverflowOnlyBeyondTheTop) {
  using X = Extended;
  struct Case {
    const char* name;
    Extended value;
    double stored;  // as a double, or the single widened; infinity for the limit
    bool single;
  };
  const Case cases[] = {
      {"half the smallest normal double is exact", X(DBL_MIN) * X(0.5), DBL_MIN / 2, false},
      {"half the smallest subnormal double ties to 0", X(std::numeric_limits<double>::denorm_min()) * X(0.5), 0.0,
       false},
      {"three quarters of it rounds up to it", X(std::numeric_limits<double>::denorm_min()) * X(0.75),
       std::numeric_limits<double>::denorm_min(), false},
      {"a third of the smallest normal single", X(FLT_MIN) / X(3), static_cast<double>(FLT_MIN / 3), true},
      {"2.5 smallest subnormal singles tie to 2", X(std::numeric_limits<float>::denorm_min()) * X(2.5),
       2.0 * std::numeric_limits<float>::denorm_min(), true},
      // Half a step above the largest double is a tie that goes to the even
      // neighbour: 2^1024, beyond the range.
      {"the largest double plus half a step", X(DBL_MAX) + X(std::ldexp(1.0, 970)), HUGE_VAL, false},
      {"the largest double plus less than half a step", X(DBL_MAX) + X(std::ldexp(1.0, 969)), DBL_MAX, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::isinf(c.stored)) {
      EXPECT_EQ(LimitOf([&] { c.single ? StoreSingle(c.value) : StoreDouble(c.value); }), ArithmeticLimit::Overflow);
    } else if (c.single) {
      EXPECT_EQ(StoreSingle(c.value), static_cast<float>(c.stored));
    } else {
      EXPECT_EQ(StoreDouble(c.value), c.stored);
    }
  }
}
