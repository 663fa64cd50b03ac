// Extended's rounding, bit for bit: a table of hard cases with their expected
// encodings for every machine, and, where long double is the x87 format, the
// same operations checked against the x87 on the table and on a seeded
// random sweep of operands from every magnitude.
#include "numbers/extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using Encoding = Extended::Encoding;

Extended Bits(std::uint16_t signAndExponent, std::uint64_t significand) {
  return Extended::FromEncoding(signAndExponent, significand);
}

bool IsNaN(Encoding e) { return (e.signAndExponent & 0x7FFF) == 0x7FFF && (e.significand << 1) != 0; }

std::string Hex(Encoding e) {
  char text[40];
  std::snprintf(text, sizeof text, "%04X:%016llX", static_cast<unsigned>(e.signAndExponent),
                static_cast<unsigned long long>(e.significand));
  return text;
}

// Results compare by their bits; any two not-a-number values are the same.
testing::AssertionResult SameBits(Extended actual, Extended expected) {
  const Encoding a = actual.encoding();
  const Encoding e = expected.encoding();
  if (a == e || (IsNaN(a) && IsNaN(e))) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got " << Hex(a) << ", expected " << Hex(e);
}

template <typename Binary>
testing::AssertionResult SameBinary(Binary actual, Binary expected) {
  if (std::memcmp(&actual, &expected, sizeof actual) == 0 || (std::isnan(actual) && std::isnan(expected))) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "got " << std::hexfloat << actual << ", expected " << expected;
}

enum class Operation { Add, Subtract, Multiply, Divide, SquareRoot };

Extended Apply(Operation operation, Extended a, Extended b) {
  switch (operation) {
    case Operation::Add:
      return a + b;
    case Operation::Subtract:
      return a - b;
    case Operation::Multiply:
      return a * b;
    case Operation::Divide:
      return a / b;
    case Operation::SquareRoot:
      break;
  }
  return Sqrt(a);
}

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
const Extended kOne = Bits(0x3FFF, kTop);
const Extended kInfinity = Bits(0x7FFF, kTop);
const Extended kNaN = Bits(0xFFFF, 0xC000000000000000);
const Extended kSmallestSubnormal = Bits(0x0000, 1);
const Extended kLargest = Bits(0x7FFE, ~std::uint64_t{0});

struct OperationCase {
  const char* name;
  Operation operation;
  Extended a;
  Extended b;
  Extended expected;
};

// The rows the header promises, and the corners of the range. Expected
// encodings are the x87's (the sweep below checks the same rows there).
const OperationCase kOperationCases[] = {
    {"(2^32+1)^2 ties to even", Operation::Multiply, Extended(4294967297), Extended(4294967297),
     Bits(0x403F, 0x8000000100000000)},
    {"(2^32+1)(2^32+3) ties up to even", Operation::Multiply, Extended(4294967297), Extended(4294967299),
     Bits(0x403F, 0x8000000200000002)},
    {"2^64 + 3 ties to even", Operation::Add, Bits(0x403F, kTop), Extended(3), Bits(0x403F, 0x8000000000000002)},
    {"1 + 2^-64 ties to even", Operation::Add, kOne, Bits(0x3FBF, kTop), kOne},
    {"1 + 2^-64 + 2^-100 is above the tie", Operation::Add, kOne, Bits(0x3FBF, 0x8000000010000000),
     Bits(0x3FFF, 0x8000000000000001)},
    {"1 - 2^-65 ties to even", Operation::Subtract, kOne, Bits(0x3FBE, kTop), kOne},
    {"1 - 2^-66 rounds to 1", Operation::Subtract, kOne, Bits(0x3FBD, kTop), kOne},
    {"1 - 2^-64 is exact", Operation::Subtract, kOne, Bits(0x3FBF, kTop), Bits(0x3FFE, ~std::uint64_t{0})},
    {"cancellation to one bit", Operation::Subtract, Bits(0x3FFF, 0x8000000000000001), kOne, Bits(0x3FC0, kTop)},
    {"x - x is +0", Operation::Subtract, Extended(7), Extended(7), Bits(0x0000, 0)},
    {"-0 + -0 is -0", Operation::Add, Bits(0x8000, 0), Bits(0x8000, 0), Bits(0x8000, 0)},
    {"-0 + 0 is +0", Operation::Add, Bits(0x8000, 0), Bits(0x0000, 0), Bits(0x0000, 0)},
    {"a far smaller addend only breaks the tie", Operation::Add, Bits(0x3FFF, 0x8000000000000001),
     Bits(0x0001, kTop), Bits(0x3FFF, 0x8000000000000001)},
    {"1 / 3", Operation::Divide, kOne, Extended(3), Bits(0x3FFD, 0xAAAAAAAAAAAAAAAB)},
    {"2 / 3", Operation::Divide, Extended(2), Extended(3), Bits(0x3FFE, 0xAAAAAAAAAAAAAAAB)},
    {"1 / 10", Operation::Divide, kOne, Extended(10), Bits(0x3FFB, 0xCCCCCCCCCCCCCCCD)},
    {"(2^64 - 1) / (2^63 + 1)", Operation::Divide, Extended(~std::uint64_t{0}), Extended(kTop + 1),
     Bits(0x3FFF, 0xFFFFFFFFFFFFFFFD)},
    {"x / 0 is infinite", Operation::Divide, Extended(-5), Extended(0), -kInfinity},
    {"0 / 0 is not a number", Operation::Divide, Extended(0), Extended(0), kNaN},
    {"sqrt 2", Operation::SquareRoot, Extended(2), {}, Bits(0x3FFF, 0xB504F333F9DE6484)},
    {"sqrt 3", Operation::SquareRoot, Extended(3), {}, Bits(0x3FFF, 0xDDB3D742C265539E)},
    {"sqrt of an exact square", Operation::SquareRoot, Extended(0xFFFFFFFE00000001), {},
     Bits(0x401E, 0xFFFFFFFF00000000)},
    {"sqrt just below an exact square", Operation::SquareRoot, Extended(0xFFFFFFFE00000000), {},
     Bits(0x401E, 0xFFFFFFFEFFFFFFFF)},
    {"sqrt of the largest", Operation::SquareRoot, kLargest, {}, Bits(0x5FFE, 0xFFFFFFFFFFFFFFFF)},
    {"sqrt of the smallest subnormal", Operation::SquareRoot, kSmallestSubnormal, {},
     Bits(0x1FE0, 0xB504F333F9DE6484)},
    {"sqrt -0 is -0", Operation::SquareRoot, Bits(0x8000, 0), {}, Bits(0x8000, 0)},
    {"sqrt -1 is not a number", Operation::SquareRoot, Extended(-1), {}, kNaN},
    {"the smallest subnormal halved ties to 0", Operation::Multiply, kSmallestSubnormal, Bits(0x3FFE, kTop),
     Bits(0x0000, 0)},
    {"the smallest subnormal times 3/4 rounds up to it", Operation::Multiply, kSmallestSubnormal,
     Bits(0x3FFE, 0xC000000000000000), kSmallestSubnormal},
    {"the smallest normal from below", Operation::Add, Bits(0x0000, 0x7FFFFFFFFFFFFFFF), kSmallestSubnormal,
     Bits(0x0001, kTop)},
    {"a subnormal quotient", Operation::Divide, Bits(0x0001, kTop), Extended(3), Bits(0x0000, 0x2AAAAAAAAAAAAAAB)},
    {"2^16383 x 2 overflows", Operation::Multiply, Bits(0x7FFE, kTop), Extended(2), kInfinity},
    {"the largest plus half a step overflows", Operation::Add, kLargest, Bits(0x7FBE, kTop), kInfinity},
    {"the largest plus under half a step stays", Operation::Add, kLargest, Bits(0x7FBD, ~std::uint64_t{0}),
     kLargest},
    {"infinity - infinity", Operation::Subtract, kInfinity, kInfinity, kNaN},
    {"0 x infinity", Operation::Multiply, Extended(0), kInfinity, kNaN},
    // The widest products of the pages' single-precision answers.
    {"largest single squared", Operation::Multiply, Extended(FLT_MAX), Extended(FLT_MAX),
     Bits(0x40FE, 0xFFFFFE0000010000)},
    {"smallest single over largest", Operation::Divide, Extended(std::numeric_limits<float>::denorm_min()),
     Extended(FLT_MAX), Bits(0x3EEA, 0x8000008000008000)},
};

// Radicands whose roots lie next to a midpoint between two significands,
// built so that the nearer one is known without any arithmetic of ours. The
// root of n = significand × 2^63 (even exponent) or × 2^64 (odd) is near the
// midpoint m + 1/2 when (2m + 1)^2 = 4n + d for a small d: below it by about
// d / 2^66 when d > 0 (so it rounds down to m), above it when d < 0 (up to
// m + 1). Such a 2m + 1 is a square root of d modulo 2^65 or 2^66 (the power
// of two in 4n), found bit by bit; d = 1 modulo 8 makes one exist.
struct RootNearMidpoint {
  Extended radicand;
  Extended root;
  std::int64_t d;
};

std::vector<RootNearMidpoint> RootsNearMidpoints(std::uint64_t seed, int count) {
  using Uint128 = unsigned __int128;
  std::mt19937_64 random(seed);
  std::vector<RootNearMidpoint> cases;
  while (static_cast<int>(cases.size()) < count) {
    const bool odd = (random() & 1) != 0;
    const int bits = odd ? 66 : 65;
    const Uint128 mask = (Uint128{1} << bits) - 1;
    // |d| from 1 (a root 2^-66 from the midpoint) to about 2^42 (2^-24).
    const auto j = static_cast<std::int64_t>(random() >> (22 + random() % 42));
    const std::int64_t d = (random() & 1) != 0 ? 8 * j + 1 : -(8 * j + 7);
    const Uint128 target = static_cast<Uint128>(static_cast<__int128>(d)) & mask;
    Uint128 x = 1;  // x^2 = d modulo 8, then lifted one bit at a time
    for (int bit = 3; bit < bits; ++bit) {
      if ((((x * x - target) >> bit) & 1) != 0) x += Uint128{1} << (bit - 1);
    }
    // The roots of d modulo 2^bits: ±x and ±x + 2^(bits - 1).
    const Uint128 half = Uint128{1} << (bits - 1);
    for (const Uint128 t : {x & mask, -x & mask, (x + half) & mask, (half - x) & mask}) {
      if ((t >> 65) != 0) continue;
      const auto m = static_cast<std::uint64_t>(t >> 1);
      // n = ((2m + 1)^2 - d) / 4, without the square's 130 bits.
      const Uint128 n = Uint128{m} * m + m + static_cast<Uint128>(static_cast<__int128>((1 - d) / 4));
      const Uint128 significand = n >> (odd ? 64 : 63);
      if ((significand >> 63) != 1 || (n & ((Uint128{1} << (odd ? 64 : 63)) - 1)) != 0) continue;
      const std::uint64_t nearer = d > 0 ? m : m + 1;
      if (nearer < kTop) continue;  // m + 1 carried out of 64 bits
      // Exponent 0 or 1 with the root's exponent 0, then both moved through
      // the range together.
      const int shift = static_cast<int>(random() % 16000) - 8000;
      cases.push_back({Bits(static_cast<std::uint16_t>(0x3FFF + (odd ? 1 : 0) + 2 * shift),
                            static_cast<std::uint64_t>(significand)),
                       Bits(static_cast<std::uint16_t>(0x3FFF + shift), nearer), d});
    }
  }
  return cases;
}

}  // namespace

TEST(Extended, OperationsRoundOnceToNearestEven) {
  for (const OperationCase& c : kOperationCases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(SameBits(Apply(c.operation, c.a, c.b), c.expected));
  }
}

TEST(Extended, RootsNextToAMidpointRoundToTheNearerSide) {
  for (const RootNearMidpoint& c : RootsNearMidpoints(5, 20000)) {
    ASSERT_TRUE(SameBits(Sqrt(c.radicand), c.root)) << "sqrt " << Hex(c.radicand.encoding()) << ", d = " << c.d;
  }
}

TEST(Extended, ConversionsToDoubleAndFloatRoundOnce) {
  struct Case {
    const char* name;
    Extended value;
    double asDouble;
    float asFloat;
  };
  const Case cases[] = {
      {"1 + 2^-53 + 2^-63 rounds up once", Bits(0x3FFF, 0x8000000000000401), 1 + 0x1p-52, 1.0f},
      {"1 + 2^-53 ties to even", Bits(0x3FFF, 0x8000000000000400), 1.0, 1.0f},
      {"1 + 3 x 2^-53 ties up to even", Bits(0x3FFF, 0x8000000000000C00), 1 + 0x1p-51, 1.0f},
      {"1 + 2^-24 + 2^-63 rounds the float up", Bits(0x3FFF, 0x8000008000000001), 1 + 0x1p-24,
       1 + 0x1p-23f},
      {"2^-1075 ties to 0", Bits(0x3BCC, kTop), 0.0, 0.0f},
      {"just above 2^-1075 rounds to the smallest subnormal", Bits(0x3BCC, kTop + 1), 0x1p-1074, 0.0f},
      // 6.5 and a little more, in units of the smallest subnormal double.
      {"a subnormal double ties to even", Bits(0x3BCF, 0xD000000000000000), 6 * 0x1p-1074, 0.0f},
      {"a subnormal double just above the tie", Bits(0x3BCF, 0xD000000000000001), 7 * 0x1p-1074, 0.0f},
      {"a subnormal float ties to even", Bits(0x3F6A, 0xC000000000000000), 0x1.8p-149, 0x1p-148f},
      {"a subnormal float just below the tie", Bits(0x3F6A, 0xBFFFFFFFFFFFFFFF), 0x1.8p-149,
       0x1p-149f},
      {"the largest double", Extended(DBL_MAX), DBL_MAX, HUGE_VALF},
      {"half a step above the largest double overflows", Bits(0x43FE, 0xFFFFFFFFFFFFFC00), HUGE_VAL, HUGE_VALF},
      {"just below that stays", Bits(0x43FE, 0xFFFFFFFFFFFFFBFF), DBL_MAX, HUGE_VALF},
      {"3.4028235677973366e38 overflows a float", Extended(3.4028235677973366e38), 3.4028235677973366e38,
       HUGE_VALF},
      {"3.4028235677973362e38 stays", Extended(3.4028235677973362e38), 3.4028235677973362e38, FLT_MAX},
      {"-0", Bits(0x8000, 0), -0.0, -0.0f},
      {"-infinity", -kInfinity, -HUGE_VAL, -HUGE_VALF},
      {"beyond double's range", Bits(0x7000, kTop), HUGE_VAL, HUGE_VALF},
      {"far below it", Bits(0x0100, kTop), 0.0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(SameBinary(c.value.ToDouble(), c.asDouble));
    EXPECT_TRUE(SameBinary(c.value.ToFloat(), c.asFloat));
  }
}

TEST(Extended, ConstructionIsExact) {
  struct Case {
    const char* name;
    Extended value;
    Extended expected;
  };
  const Case cases[] = {
      {"0", Extended(0), Bits(0x0000, 0)},
      {"-1", Extended(-1), Bits(0xBFFF, kTop)},
      {"the most negative int64", Extended(std::numeric_limits<std::int64_t>::min()), Bits(0xC03E, kTop)},
      {"the largest uint64", Extended(~std::uint64_t{0}), Bits(0x403E, ~std::uint64_t{0})},
      {"0.1f", Extended(0.1f), Bits(0x3FFB, 0xCCCCCD0000000000)},
      {"0.1", Extended(0.1), Bits(0x3FFB, 0xCCCCCCCCCCCCD000)},
      {"-0.0", Extended(-0.0), Bits(0x8000, 0)},
      {"the smallest subnormal double", Extended(std::numeric_limits<double>::denorm_min()), Bits(0x3BCD, kTop)},
      {"the smallest subnormal float", Extended(std::numeric_limits<float>::denorm_min()), Bits(0x3F6A, kTop)},
      {"a subnormal double", Extended(0x0.0000000000003p-1022), Bits(0x3BCE, 0xC000000000000000)},
      {"infinity", Extended(HUGE_VAL), kInfinity},
      {"3 scaled by -1", Extended(3).ScaledByPowerOfTwo(-1), Bits(0x3FFF, 0xC000000000000000)},
      {"1 scaled to the smallest subnormal", kOne.ScaledByPowerOfTwo(-16445), kSmallestSubnormal},
      {"1 scaled below it", kOne.ScaledByPowerOfTwo(-16446), Bits(0x0000, 0)},
      {"1 scaled beyond the top", kOne.ScaledByPowerOfTwo(16384), kInfinity},
      {"abs", Abs(Extended(-2.5)), Extended(2.5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(SameBits(c.value, c.expected));
  }
}

TEST(Extended, ComparisonsAreExact) {
  EXPECT_TRUE(Extended(0) == Bits(0x8000, 0));
  EXPECT_TRUE(Bits(0x3FFF, kTop + 1) > kOne);
  EXPECT_TRUE(Extended(-2) < Extended(-1));
  EXPECT_TRUE(kSmallestSubnormal > Extended(0));
  EXPECT_TRUE(-kSmallestSubnormal < Bits(0x8000, 0));
  EXPECT_TRUE(Bits(0x0000, 0x7FFFFFFFFFFFFFFF) < Bits(0x0001, kTop));
  EXPECT_TRUE(kLargest < kInfinity);
  EXPECT_FALSE(kNaN == kNaN);
  EXPECT_EQ(kNaN <=> kOne, std::partial_ordering::unordered);
  EXPECT_FALSE(Extended(0.1f) == Extended(0.1));
}

// ---------------------------------------------------------------------------
// Against the x87, where long double is its 80-bit format.
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64

namespace {

long double ToHardware(Extended value) {
  const Encoding e = value.encoding();
  long double hardware = 0;
  std::memcpy(&hardware, &e.significand, 8);
  std::memcpy(reinterpret_cast<char*>(&hardware) + 8, &e.signAndExponent, 2);
  return hardware;
}

Extended FromHardware(long double hardware) {
  Encoding e{};
  std::memcpy(&e.significand, &hardware, 8);
  std::memcpy(&e.signAndExponent, reinterpret_cast<const char*>(&hardware) + 8, 2);
  return Extended::FromEncoding(e.signAndExponent, e.significand);
}

Extended OnHardware(Operation operation, Extended a, Extended b) {
  const volatile long double x = ToHardware(a);
  const volatile long double y = ToHardware(b);
  switch (operation) {
    case Operation::Add:
      return FromHardware(x + y);
    case Operation::Subtract:
      return FromHardware(x - y);
    case Operation::Multiply:
      return FromHardware(x * y);
    case Operation::Divide:
      return FromHardware(x / y);
    case Operation::SquareRoot:
      break;
  }
  return FromHardware(std::sqrt(x));
}

// Operands from every magnitude and of every shape: exponent fields over the
// whole range, crowded at both ends and around 1 (where the program's values
// live) and near the other operand's (alignment and cancellation);
// significands random, short (so that sums and products land on ties), or
// runs of ones and zeros.
class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : random_(seed) {}

  std::uint64_t Significand() {
    std::uint64_t bits = random_();
    switch (random_() % 4) {
      case 0:
        break;
      case 1: {  // a short significand: a few leading bits only
        const int length = 1 + static_cast<int>(random_() % 40);
        bits = bits >> (64 - length) << (64 - length);
        break;
      }
      case 2: {  // a run of ones, or of zeros, below the leading bit
        const int length = static_cast<int>(random_() % 64);
        bits = (random_() & 1) != 0 ? ~std::uint64_t{0} << length : ~(~std::uint64_t{0} >> 1 >> length);
        break;
      }
      case 3:  // one or two low bits flipped in a round number
        bits = kTop ^ (std::uint64_t{1} << (random_() % 64)) ^ (random_() & 1);
        break;
    }
    return bits | kTop;
  }

  int ExponentField(int near) {
    switch (random_() % 6) {
      case 0:
        return static_cast<int>(random_() % 0x7FFF);
      case 1:
        return static_cast<int>(random_() % 80);  // 0: the subnormals
      case 2:
        return 0x7FFE - static_cast<int>(random_() % 80);
      case 3:
        return 0x3FFF - 140 + static_cast<int>(random_() % 280);
      default:
        return std::clamp(near - 70 + static_cast<int>(random_() % 140), 0, 0x7FFE);
    }
  }

  Extended Operand(int nearField) {
    const int field = ExponentField(nearField);
    std::uint64_t significand = Significand();
    if (field == 0) significand >>= 1 + random_() % 63;  // subnormal: the leading bit clear
    std::uint16_t signAndExponent = static_cast<std::uint16_t>(field);
    if ((random_() & 1) != 0) signAndExponent |= 0x8000;
    if (random_() % 500 == 0) return (random_() & 1) != 0 ? Bits(signAndExponent & 0x8000, 0) : kInfinity;
    return Bits(signAndExponent, significand);
  }

  std::uint64_t Next() { return random_(); }

 private:
  std::mt19937_64 random_;
};

// The sweep's size; VOLTAQ_EXTENDED_SWEEP asks for more.
int SweepSize() {
  const char* requested = std::getenv("VOLTAQ_EXTENDED_SWEEP");
  return requested != nullptr ? std::atoi(requested) : 300000;
}

// Division results one step or less from a tie: a = t × b for a 65-bit odd
// t, cut to 64 bits, so that a / b is t/2 within about 2^-64 of a step.
std::vector<std::pair<Extended, Extended>> QuotientsNearTies(OperandSource& source, int count) {
  std::vector<std::pair<Extended, Extended>> pairs;
  for (int i = 0; i < count; ++i) {
    const std::uint64_t divisor = source.Next() >> 1 | (std::uint64_t{1} << 62);  // 63 bits
    const std::uint64_t t = source.Next() | 1;                                     // t = 2^64 + this
    const unsigned __int128 product = (static_cast<unsigned __int128>(t) * divisor) + (static_cast<unsigned __int128>(divisor) << 64);
    const int width = 128 - std::countl_zero(static_cast<std::uint64_t>(product >> 64));
    const auto dividend = static_cast<std::uint64_t>(product >> (width - 64));
    const std::int64_t nudge = static_cast<std::int64_t>(source.Next() % 3) - 1;
    pairs.emplace_back(Extended(dividend + nudge).ScaledByPowerOfTwo(width - 64), Extended(divisor));
  }
  return pairs;
}

}  // namespace

TEST(ExtendedAgainstX87, TheTableIsTheX87s) {
  for (const OperationCase& c : kOperationCases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(SameBits(OnHardware(c.operation, c.a, c.b), c.expected));
  }
}

TEST(ExtendedAgainstX87, OperationsOnRandomOperands) {
  struct Named {
    const char* name;
    Operation operation;
  };
  const Named operations[] = {{"add", Operation::Add},
                              {"subtract", Operation::Subtract},
                              {"multiply", Operation::Multiply},
                              {"divide", Operation::Divide},
                              {"square root", Operation::SquareRoot}};
  OperandSource source(20261223);
  const int count = SweepSize();
  for (const Named& op : operations) {
    SCOPED_TRACE(op.name);
    int failures = 0;
    for (int i = 0; i < count && failures < 10; ++i) {
      const Extended a = source.Operand(0x3FFF);
      const Extended b = source.Operand(a.encoding().signAndExponent & 0x7FFF);
      const Extended software = Apply(op.operation, a, b);
      const testing::AssertionResult same = SameBits(software, OnHardware(op.operation, a, b));
      if (!same) {
        ++failures;
        ADD_FAILURE() << Hex(a.encoding()) << " " << op.name << " " << Hex(b.encoding()) << ": " << same.message();
      }
    }
  }
}

TEST(ExtendedAgainstX87, HardRoundings) {
  OperandSource source(17);
  std::vector<std::pair<Extended, Extended>> quotients = QuotientsNearTies(source, 100000);
  for (const auto& [a, b] : quotients) {
    ASSERT_TRUE(SameBits(a / b, OnHardware(Operation::Divide, a, b))) << Hex(a.encoding()) << " / " << Hex(b.encoding());
  }
  // Square roots of exact squares and of their neighbours one step away.
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t root = (source.Next() >> (32 + source.Next() % 32)) | 1;
    const Extended square = Extended(root * root).ScaledByPowerOfTwo(static_cast<int>(source.Next() % 2000) - 1000);
    const Extended step = Bits(square.encoding().signAndExponent, kTop).ScaledByPowerOfTwo(-63);
    for (const Extended x : {square, square + step, square - step}) {
      ASSERT_TRUE(SameBits(Sqrt(x), OnHardware(Operation::SquareRoot, x, x))) << "sqrt " << Hex(x.encoding());
    }
  }
  for (const RootNearMidpoint& c : RootsNearMidpoints(6, 20000)) {
    const Extended x = c.radicand;
    ASSERT_TRUE(SameBits(Sqrt(x), OnHardware(Operation::SquareRoot, x, x))) << "sqrt " << Hex(x.encoding());
  }
  // Square roots at both ends of the significand, for both parities of the
  // exponent: where the root's estimate is nearest its limits.
  for (std::uint64_t k = 0; k < 5000; ++k) {
    for (const std::uint16_t field : {0x3FFF, 0x4000, 0x0001, 0x7FFE}) {
      for (const std::uint64_t significand : {~std::uint64_t{0} - k, kTop + k}) {
        const Extended x = Bits(field, significand);
        ASSERT_TRUE(SameBits(Sqrt(x), OnHardware(Operation::SquareRoot, x, x))) << "sqrt " << Hex(x.encoding());
      }
    }
  }
}

TEST(ExtendedAgainstX87, ComparisonsAndScaling) {
  OperandSource source(99);
  for (int i = 0; i < SweepSize(); ++i) {
    const Extended a = source.Operand(0x3FFF);
    const Extended b = (i % 5 == 0) ? a : source.Operand(a.encoding().signAndExponent & 0x7FFF);
    ASSERT_EQ(a <=> b, ToHardware(a) <=> ToHardware(b)) << Hex(a.encoding()) << " <=> " << Hex(b.encoding());
    const int power = static_cast<int>(source.Next() % 70000) - 35000;
    ASSERT_TRUE(SameBits(a.ScaledByPowerOfTwo(power), FromHardware(std::ldexp(ToHardware(a), power))))
        << Hex(a.encoding()) << " scaled by " << power;
  }
}

TEST(ExtendedAgainstX87, ConversionsOnRandomValues) {
  OperandSource source(4);
  for (int i = 0; i < SweepSize(); ++i) {
    // Any double or float bit pattern, and any integer, widens exactly.
    const std::uint64_t bits = source.Next();
    const double d = std::bit_cast<double>(bits);
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    ASSERT_TRUE(SameBits(Extended(d), FromHardware(d))) << std::hexfloat << d;
    ASSERT_TRUE(SameBits(Extended(f), FromHardware(f))) << std::hexfloat << f;
    const auto n = static_cast<std::int64_t>(bits >> (source.Next() % 64));
    ASSERT_TRUE(SameBits(Extended(n), FromHardware(static_cast<long double>(n)))) << n;
    ASSERT_TRUE(SameBits(Extended(-n), FromHardware(static_cast<long double>(-n)))) << -n;
    ASSERT_TRUE(SameBits(Extended(bits), FromHardware(static_cast<long double>(bits)))) << bits;

    // Narrowing, with extra weight at double's and float's ends.
    Extended x = source.Operand(0x3FFF);
    if (i % 3 == 1) x = x.ScaledByPowerOfTwo(-(x.encoding().signAndExponent & 0x7FFF) + 0x3FFF - 1010 - static_cast<int>(source.Next() % 80));
    if (i % 3 == 2) x = x.ScaledByPowerOfTwo(-(x.encoding().signAndExponent & 0x7FFF) + 0x3FFF - 110 - static_cast<int>(source.Next() % 60));
    const long double hardware = ToHardware(x);
    ASSERT_TRUE(SameBinary(x.ToDouble(), static_cast<double>(hardware))) << Hex(x.encoding());
    ASSERT_TRUE(SameBinary(x.ToFloat(), static_cast<float>(hardware))) << Hex(x.encoding());
  }
}

namespace {

// The pages' formulas, written once for either arithmetic type.
float Single(Extended x) { return x.ToFloat(); }
float Single(long double x) { return static_cast<float>(x); }
double Double(Extended x) { return x.ToDouble(); }
double Double(long double x) { return static_cast<double>(x); }
Extended Root(Extended x) { return Sqrt(x); }
long double Root(long double x) { return std::sqrt(x); }

template <typename T>
std::vector<double> Figures(float a, float b, float c, double digits) {
  const T x(a), y(b), z(c);
  return {Single(x * y), Single((x * x) * z), Single((x * x) / z), Single(Root(T(Single(x * z)))),
          Single(x / y), Single(x / (y * y)), Single(T(Single(x * x)) / y), Single(Root(T(Single(x / z)))),
          Double(T(digits) * y), Single(x * y / T(1000.0f)), Single(x * y * z),
          Single(x * y - T(Single(x * y * z))), Single(x * y + T(Single(x * y * z)))};
}

// Any float, crowded around the magnitudes that answers take.
float RandomAnswer(OperandSource& source) {
  const std::uint64_t bits = source.Next();
  if (bits % 3 == 0) return std::bit_cast<float>(static_cast<std::uint32_t>(bits >> 8));
  const float digits = static_cast<float>(bits % 100000) / static_cast<float>(1 + (bits >> 20) % 1000);
  return std::ldexp(digits, static_cast<int>((bits >> 40) % 200) - 100);
}

}  // namespace

// Every figure of the resistor and Ohm's-law pages, from answers of every
// magnitude, comes out as the x87 gives it.
TEST(ExtendedAgainstX87, PageFormulasOnRandomAnswers) {
  OperandSource source(1984);
  for (int i = 0; i < SweepSize() / 3; ++i) {
    const float a = RandomAnswer(source);
    const float b = RandomAnswer(source);
    const float c = RandomAnswer(source);
    const double digits = static_cast<double>(source.Next() % 100) * (i % 7 == 0 ? 1e300 : 1.0);
    const std::vector<double> software = Figures<Extended>(a, b, c, digits);
    const std::vector<double> hardware = Figures<long double>(a, b, c, digits);
    for (std::size_t figure = 0; figure < software.size(); ++figure) {
      ASSERT_TRUE(SameBinary(software[figure], hardware[figure]))
          << "figure " << figure << " of " << std::hexfloat << a << ", " << b << ", " << c << ", " << digits;
    }
  }
}

#endif
