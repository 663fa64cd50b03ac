#include "numbers/decimal_product.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <compare>
#include <vector>

#include "numbers/extended.h"

namespace {

using Uint128 = unsigned __int128;

// The largest power of five in one 64-bit word: 5^27 < 2^63.
constexpr int kLargestWordPowerOfFive = 27;
constexpr std::array<std::uint64_t, kLargestWordPowerOfFive + 1> kPowersOfFive = [] {
  std::array<std::uint64_t, kLargestWordPowerOfFive + 1> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
  return powers;
}();

// The widest k taken; a reading needs -355 to 291.
constexpr int kLargestPower = 400;

int BitWidth(Uint128 n) {
  const auto high = static_cast<std::uint64_t>(n >> 64);
  return high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(n));
}

// The value significand × 2^exponent.
struct Binary {
  std::uint64_t significand;
  int exponent;
};

// The one rounding to a 64-bit significand, nearest, ties to even. The exact
// value is (bits + f) × 2^exponent with 0 <= f < 1, and f > 0 exactly when
// `sticky`. The dropped bits of `bits` are weighed against one half of the
// last kept bit; `sticky` stands for the rest, so it only turns a tie into
// "above". It must therefore sit below at least one dropped bit: `bits` has
// 65 bits or more whenever `sticky` is set.
Binary RoundedTo64Bits(Uint128 bits, bool sticky, int exponent) {
  const int dropped = BitWidth(bits) - 64;
  if (dropped <= 0) {
    assert(!sticky && "the sticky bit needs a dropped bit above it");
    return {static_cast<std::uint64_t>(bits), exponent};
  }
  Binary rounded{static_cast<std::uint64_t>(bits >> dropped), exponent + dropped};
  const Uint128 rest = bits & ((Uint128{1} << dropped) - 1);
  const Uint128 half = Uint128{1} << (dropped - 1);
  if (rest > half || (rest == half && (sticky || (rounded.significand & 1) != 0))) {
    ++rounded.significand;
    if (rounded.significand == 0) {  // carried out of the top bit: 2^64 is 2^63 one place up
      rounded.significand = std::uint64_t{1} << 63;
      ++rounded.exponent;
    }
  }
  return rounded;
}

// The second rounding, to double. The values formed in words are 10^-10 or
// more, far above the subnormals, so rounding the significand to 53 bits and
// then scaling by the exact power of two is the same as rounding the value
// once, and spares a general scaling.
double ToDouble(Binary value) {
  // A significand of 2^63 or more times 2^961 is at least 2^1024.
  if (value.exponent > 960) return HUGE_VAL;
  assert(value.exponent >= -1022 && "no subnormal power of two");
  const double power = std::bit_cast<double>(static_cast<std::uint64_t>(value.exponent + 1023) << 52);
  // Overflow of the product still gives the infinity of one rounding.
  return static_cast<double>(value.significand) * power;
}

// k >= 0: M × 10^k = M × 5^k × 2^k is a whole number, so only a product is
// needed, formed in 64-bit limbs on the stack. Its top two limbs hold at
// least 65 bits, enough for the rounding; lower limbs only feed the sticky bit.
Binary PositivePower(std::uint64_t m, int k) {
  // 5^k has fewer than 7k/3 + 1 bits (log2 5 < 7/3).
  constexpr int kLimbs = (64 + 7 * kLargestPower / 3 + 1) / 64 + 1;
  std::array<std::uint64_t, kLimbs> limbs{m};
  int size = 1;
  for (int left = k; left > 0; left -= kLargestWordPowerOfFive) {
    const std::uint64_t factor = kPowersOfFive[std::min(left, kLargestWordPowerOfFive)];
    std::uint64_t carry = 0;
    for (int i = 0; i < size; ++i) {
      const Uint128 product = Uint128{limbs[i]} * factor + carry;
      limbs[i] = static_cast<std::uint64_t>(product);
      carry = static_cast<std::uint64_t>(product >> 64);
    }
    if (carry != 0) limbs[size++] = carry;
  }
  if (size == 1) return RoundedTo64Bits(limbs[0], false, k);
  const Uint128 top = Uint128{limbs[size - 1]} << 64 | limbs[size - 2];
  const bool sticky =
      std::any_of(limbs.begin(), limbs.begin() + (size - 2), [](std::uint64_t limb) { return limb != 0; });
  return RoundedTo64Bits(top, sticky, k + 64 * (size - 2));
}

// -27 <= k < 0: M × 10^k = (M / 5^-k) × 2^k with 5^-k in one word. M is
// shifted to fill 128 bits, so the quotient, at least 2^127 / 2^63, has 65
// bits or more; the remainder is the sticky bit.
Binary SmallNegativePower(std::uint64_t m, int k) {
  const std::uint64_t divisor = kPowersOfFive[-k];
  const int shift = 128 - std::bit_width(m);
  const Uint128 dividend = Uint128{m} << shift;
  const Uint128 quotient = dividend / divisor;
  const bool sticky = dividend - quotient * divisor != 0;
  return RoundedTo64Bits(quotient, sticky, k - shift);
}

// Below about 10^-10 the divisor 5^-k outgrows a word; no ordinary answer
// goes there, and the long division takes it.
bool FitsWords(int k) { return k >= -kLargestWordPowerOfFive; }

Binary InWords(std::uint64_t m, int k) { return k >= 0 ? PositivePower(m, k) : SmallNegativePower(m, k); }

// Just enough of an unsigned big integer to form M × 10^k exactly and divide
// one such number by another: 32-bit limbs, least significant first.
class BigUnsigned {
 public:
  explicit BigUnsigned(std::uint64_t n) {
    while (n != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(n));
      n >>= 32;
    }
  }

  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }
  void MultiplyByPowerOfTen(int power) {
    for (; power >= 9; power -= 9) MultiplyBy(1'000'000'000);
    for (; power > 0; --power) MultiplyBy(10);
  }
  void ShiftLeft(int bits) {
    if (limbs_.empty() || bits == 0) return;
    const int whole = bits / 32;
    const int part = bits % 32;
    if (part != 0) {
      std::uint32_t carry = 0;
      for (std::uint32_t& limb : limbs_) {
        const std::uint32_t next = limb >> (32 - part);
        limb = (limb << part) | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0);
  }
  BigUnsigned ShiftedLeft(int bits) const {
    BigUnsigned copy = *this;
    copy.ShiftLeft(bits);
    return copy;
  }
  // Requires *this >= other.
  void Subtract(const BigUnsigned& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t difference = std::int64_t{limbs_[i]} - borrow - (i < other.limbs_.size() ? other.limbs_[i] : 0);
      borrow = difference < 0 ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  bool isZero() const { return limbs_.empty(); }
  int bitLength() const {
    if (limbs_.empty()) return 0;
    return static_cast<int>(32 * (limbs_.size() - 1)) + std::bit_width(limbs_.back());
  }
  friend std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
    }
    return std::strong_ordering::equal;
  }

 private:
  std::vector<std::uint32_t> limbs_;
};

}  // namespace

// One quotient bit at a time. Written apart from RoundedTo64Bits on purpose:
// the two derivations check each other.
Extended DecimalWith64BitSignificandByLongDivision(std::uint64_t m, int k) {
  BigUnsigned numerator(m);
  BigUnsigned denominator(1);
  if (k >= 0) {
    numerator.MultiplyByPowerOfTen(k);
  } else {
    denominator.MultiplyByPowerOfTen(-k);
  }

  // Scale by 2^shift so that the quotient q = numerator / denominator lies
  // in [2^63, 2^65): at least the 64 bits we keep, with the remainder left
  // over for the rounding.
  const int shift = 64 - (numerator.bitLength() - denominator.bitLength());
  if (shift >= 0) {
    numerator.ShiftLeft(shift);
  } else {
    denominator.ShiftLeft(-shift);
  }
  std::uint64_t quotient = 0;  // the low 64 bits; `overflowBit` holds bit 64
  bool overflowBit = false;
  for (int bit = 64; bit >= 0; --bit) {
    const BigUnsigned step = denominator.ShiftedLeft(bit);
    if (numerator >= step) {
      numerator.Subtract(step);
      if (bit == 64) {
        overflowBit = true;
      } else {
        quotient |= std::uint64_t{1} << bit;
      }
    }
  }
  // `numerator` is now the remainder. Decide whether the dropped part of the
  // quotient is above, at or below one half of the last kept bit.
  int exponent = -shift;
  bool roundUp = false;
  if (overflowBit) {
    // 65 bits: the lowest one is dropped, the remainder only breaks a tie.
    const bool half = (quotient & 1) != 0;
    quotient = (quotient >> 1) | (std::uint64_t{1} << 63);
    exponent += 1;
    roundUp = half && (!numerator.isZero() || (quotient & 1) != 0);
  } else {
    const std::strong_ordering twice = numerator.ShiftedLeft(1) <=> denominator;
    roundUp = twice > 0 || (twice == 0 && (quotient & 1) != 0);
  }
  if (roundUp) {
    ++quotient;
    if (quotient == 0) {  // carried out of the top bit
      quotient = std::uint64_t{1} << 63;
      exponent += 1;
    }
  }
  return Extended(quotient).ScaledByPowerOfTwo(exponent);
}

Extended DecimalWith64BitSignificand(std::uint64_t m, int k) {
  assert(m > 0 && k >= -kLargestPower && k <= kLargestPower && "M > 0 and |k| <= 400");
  if (!FitsWords(k)) return DecimalWith64BitSignificandByLongDivision(m, k);
  const Binary rounded = InWords(m, k);
  return Extended(rounded.significand).ScaledByPowerOfTwo(rounded.exponent);
}

double DecimalToDouble(std::uint64_t m, int k) {
  assert(m > 0 && k >= -kLargestPower && k <= kLargestPower && "M > 0 and |k| <= 400");
  if (!FitsWords(k)) return DecimalWith64BitSignificandByLongDivision(m, k).ToDouble();
  return ToDouble(InWords(m, k));
}
