#include "numbers/scientific_text.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

#include "numbers/big_unsigned.h"

std::to_chars_result ScientificText(char* first, char* last, double value, int precision) {
  std::string text = std::signbit(value) ? "-" : "";
  if (!std::isfinite(value)) {
    text += std::isinf(value) ? "inf" : "nan";
  } else {
    // value = m × 2^e, so that its digits are those of m × 2^e or, for e < 0,
    // of m × 5^-e, a whole number either way, times 10^shift.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const int field = static_cast<int>(bits >> 52 & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t m = field == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    const int e = (field == 0 ? 1 : field) - 1075;
    BigUnsigned whole(m);
    int shift = 0;
    if (e >= 0) {
      whole.ShiftLeft(e);
    } else {
      whole.MultiplyByPowerOfFive(-e);
      shift = e;
    }
    std::string digits = whole.DecimalDigits();
    int exponent = static_cast<int>(digits.size()) - 1 + (m == 0 ? 0 : shift);
    const std::size_t kept = static_cast<std::size_t>(precision) + 1;
    if (digits.size() > kept) {
      const char next = digits[kept];
      const bool beyond = digits.find_first_not_of('0', kept + 1) != std::string::npos;
      const bool up = next > '5' || (next == '5' && (beyond || (digits[kept - 1] - '0') % 2 != 0));
      digits.resize(kept);
      if (up) {
        std::size_t place = kept;
        while (place > 0 && digits[place - 1] == '9') digits[--place] = '0';
        if (place > 0) {
          ++digits[place - 1];
        } else {  // 99...9 and one more: a new leading digit
          digits.insert(digits.begin(), '1');
          digits.pop_back();
          ++exponent;
        }
      }
    }
    digits.resize(kept, '0');
    text += digits[0];
    if (kept > 1) text.append(".").append(digits, 1);
    text += exponent < 0 ? "e-" : "e+";
    const std::string power = std::to_string(std::abs(exponent));
    if (power.size() < 2) text += '0';
    text += power;
  }
  if (text.size() > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
  return {text.copy(first, text.size()) + first, std::errc{}};
}
