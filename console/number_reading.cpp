#include "console/number_reading.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "console/decimal_product.h"

namespace {

constexpr int kSignificantDigits = 18;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Walks the text; `end` is just past the last character taken into the
// number, so blanks looked past but not followed by a part of the number are
// not counted.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  // The next character, blanks skipped or not; '\0' at the end of the text.
  char Peek(bool skipBlanks) const {
    std::size_t at = end_;
    if (skipBlanks) {
      while (at < text_.size() && IsBlank(text_[at])) ++at;
    }
    return at < text_.size() ? text_[at] : '\0';
  }
  // Takes the character Peek(skipBlanks) showed, and the blanks before it.
  void Take(bool skipBlanks) {
    if (skipBlanks) {
      while (end_ < text_.size() && IsBlank(text_[end_])) ++end_;
    }
    ++end_;
  }
  std::size_t end() const { return end_; }
  std::size_t textSize() const { return text_.size(); }

 private:
  std::string_view text_;
  std::size_t end_ = 0;
};

// What follows the "&" of &H, &O or & alone: a whole number in base 16 or 8,
// no blanks skipped.
NumberReading ReadRadixForm(Cursor& cursor) {
  int base = 8;
  const char letter = Upper(cursor.Peek(false));
  if (letter == 'H' || letter == 'O') {
    if (letter == 'H') base = 16;
    cursor.Take(false);
  }
  bool negative = false;
  if (const char sign = cursor.Peek(false); sign == '+' || sign == '-') {
    negative = sign == '-';
    cursor.Take(false);
  }
  std::uint64_t digits = 0;  // saturates just above 32 bits, which is already Overflow
  for (;;) {
    const char c = Upper(cursor.Peek(false));
    int digit = -1;
    if (IsDigit(c)) digit = c - '0';
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0 || digit >= base) break;
    cursor.Take(false);
    digits = std::min<std::uint64_t>(digits * base + digit, std::uint64_t{1} << 33);
  }

  NumberReading reading;
  if (digits > 0xFFFF'FFFF) {
    reading.error = NumberError::Overflow;
  } else {
    const std::int64_t value = digits <= 0xFFFF ? std::int64_t{static_cast<std::int16_t>(digits)}
                                                : std::int64_t{static_cast<std::int32_t>(digits)};
    // Formed as a signed value first, then the sign: &H-FFFF is -(-1).
    reading.value = static_cast<double>(negative ? -value : value);
  }

  // No blanks before the type character either: blanks are not skipped in a
  // radix form. It is a whole number written without point or exponent.
  const char type = cursor.Peek(false);
  if (type == '!' || type == '#') {
    cursor.Take(false);
  } else if (type == '%' || type == '&') {
    cursor.Take(false);
    const double limit = type == '%' ? 32768.0 : 2147483648.0;
    const bool fits = reading.value >= -limit && reading.value < limit;
    if (!fits && reading.error == NumberError::None) reading.error = NumberError::TypeMismatch;
  }
  reading.length = cursor.end();
  return reading;
}

}  // namespace

NumberReading ReadNumber(std::string_view text) {
  Cursor cursor(text);
  if (cursor.Peek(true) == '&') {
    cursor.Take(true);
    return ReadRadixForm(cursor);
  }

  // Step 3 and the first half of step 5: sign, digits, point, exponent.
  bool negative = false;
  if (const char sign = cursor.Peek(true); sign == '+' || sign == '-') {
    negative = sign == '-';
    cursor.Take(true);
  }
  bool anyDigit = false;
  bool point = false;
  bool exponentLetter = false;
  std::uint64_t m = 0;  // the significant digits taken so far
  int significant = 0;
  // value = 0.d1d2d3... × 10^pointPosition, d1 the first significant digit.
  std::int64_t pointPosition = 0;
  for (;;) {
    const char c = cursor.Peek(true);
    if (IsDigit(c)) {
      cursor.Take(true);
      anyDigit = true;
      if (significant == 0 && c == '0') {
        if (point) --pointPosition;  // a leading zero after the point
        continue;
      }
      if (!point) ++pointPosition;
      // Digits after the 18th still move the point but are not rounded in.
      if (significant < kSignificantDigits) {
        m = m * 10 + static_cast<std::uint64_t>(c - '0');
        ++significant;
      }
    } else if (c == '.' && !point) {
      cursor.Take(true);
      point = true;
    } else {
      break;
    }
  }
  std::int64_t exponent = 0;
  if (const char letter = Upper(cursor.Peek(true)); letter == 'E' || letter == 'D') {
    cursor.Take(true);
    exponentLetter = true;
    bool negativeExponent = false;
    if (const char sign = cursor.Peek(true); sign == '+' || sign == '-') {
      negativeExponent = sign == '-';
      cursor.Take(true);
    }
    // The point position is bounded by the text's length, so an exponent
    // beyond that plus a margin already decides Overflow or 0 by itself.
    const std::int64_t limit = static_cast<std::int64_t>(cursor.textSize()) + 1000;
    while (IsDigit(cursor.Peek(true))) {
      const char c = cursor.Peek(true);
      cursor.Take(true);
      exponent = std::min(exponent * 10 + (c - '0'), limit);
    }
    if (negativeExponent) exponent = -exponent;
  }

  // Second half of step 5, and step 7: M of exactly 18 digits, M × 10^k.
  NumberReading reading;
  if (significant > 0) {
    for (int i = significant; i < kSignificantDigits; ++i) m *= 10;
    const std::int64_t k = pointPosition - kSignificantDigits + exponent;
    // M lies in [10^17, 10^18), so the magnitude lies in [10^(k+17), 10^(k+18)).
    double magnitude = 0;
    if (k + 17 > DBL_MAX_10_EXP) {
      magnitude = HUGE_VAL;
    } else if (k + 18 >= DBL_MIN_10_EXP - 30) {  // below that even the smallest subnormal is far off
      magnitude = DecimalToDouble(m, static_cast<int>(k));
    }
    if (magnitude >= DBL_MAX) {
      reading.error = NumberError::Overflow;
    } else {
      reading.value = negative ? -magnitude : magnitude;
    }
  } else if (anyDigit) {
    // Only zeros: the sign still applies last.
    reading.value = negative ? -0.0 : 0.0;
  }

  // Step 4: one type character, blanks before it allowed.
  const char type = cursor.Peek(true);
  if (type == '!' || type == '#') {
    cursor.Take(true);
  } else if (type == '%' || type == '&') {
    cursor.Take(true);
    const double limit = type == '%' ? 32768.0 : 2147483648.0;
    const bool fits = !point && !exponentLetter && reading.value >= -limit && reading.value < limit;
    if (!fits && reading.error == NumberError::None) reading.error = NumberError::TypeMismatch;
  }
  reading.length = cursor.end();
  return reading;
}

NumberReading TextToNumber(std::string_view text) { return ReadNumber(text); }
