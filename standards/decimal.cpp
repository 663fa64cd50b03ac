#include "standards/decimal.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <string_view>

#include "numbers/decimal_product.h"

namespace {

// |value| as an unsigned number, so that INT64_MIN has one too.
std::uint64_t Magnitude(std::int64_t value) {
  return value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

int DigitCount(std::uint64_t magnitude) {
  int count = 1;
  while (magnitude >= 10) {
    magnitude /= 10;
    ++count;
  }
  return count;
}

// value × 10^times, or nullopt when it leaves 64 bits.
std::optional<std::int64_t> ScaledUp(std::int64_t value, int times) {
  for (int i = 0; i < times; ++i)
    if (__builtin_mul_overflow(value, 10, &value)) return std::nullopt;
  return value;
}

// The two significands on the smaller of the two exponents.
struct Aligned {
  std::int64_t a, b;
  int exponent;
};

std::optional<Aligned> Align(Decimal a, Decimal b) {
  a = a.Normalized();
  b = b.Normalized();
  if (a.IsZero()) a.exponent = b.exponent;
  if (b.IsZero()) b.exponent = a.exponent;
  const int exponent = a.exponent < b.exponent ? a.exponent : b.exponent;
  const auto scaledA = ScaledUp(a.significand, a.exponent - exponent);
  const auto scaledB = ScaledUp(b.significand, b.exponent - exponent);
  if (!scaledA || !scaledB) return std::nullopt;
  return Aligned{*scaledA, *scaledB, exponent};
}

}  // namespace

Decimal Decimal::Normalized() const {
  if (significand == 0) return {};
  Decimal normal = *this;
  while (normal.significand % 10 == 0) {
    normal.significand /= 10;
    ++normal.exponent;
  }
  return normal;
}

int Decimal::SignificantDigits() const {
  if (significand == 0) return 0;
  return DigitCount(Magnitude(Normalized().significand));
}

int Decimal::LeadingPower() const {
  if (significand == 0) return 0;
  return exponent + DigitCount(Magnitude(significand)) - 1;
}

double Decimal::ToDouble() const {
  if (significand == 0) return 0;
  const double magnitude = DecimalToNearestDouble(Magnitude(significand), exponent);
  return IsNegative() ? -magnitude : magnitude;
}

std::string Decimal::PlainText() const {
  const Decimal normal = Normalized();
  std::string digits = std::to_string(Magnitude(normal.significand));
  std::string text = normal.IsNegative() ? "-" : "";
  if (normal.exponent >= 0) return text + digits + std::string(normal.exponent, '0');
  const int pointAt = static_cast<int>(digits.size()) + normal.exponent;  // digits before the point
  if (pointAt <= 0) return text + "0." + std::string(-pointAt, '0') + digits;
  return text + digits.substr(0, pointAt) + "." + digits.substr(pointAt);
}

namespace {

// The value of a "-d.ddde-05" form.
Decimal FromScientific(std::string_view form) {
  const std::size_t letter = form.find('e');
  std::int64_t significand = 0;
  int digitsAfterPoint = 0;
  bool point = false;
  for (const char c : form.substr(0, letter)) {
    if (c == '.') point = true;
    if (c < '0' || c > '9') continue;
    significand = significand * 10 + (c - '0');
    digitsAfterPoint += point;
  }
  int power = 0;
  const std::string_view exponentText = form.substr(letter + 1);
  std::from_chars(exponentText.data() + (exponentText.front() == '+'), exponentText.data() + exponentText.size(), power);
  if (form.front() == '-') significand = -significand;
  return Decimal{significand, power - digitsAfterPoint}.Normalized();
}

// The standard library's correctly rounded digits in the scientific form.
Decimal RoundedByTheLibrary(double value, int digits) {
  char text[40];
  const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1).ptr;
  return FromScientific(std::string_view(text, end - text));
}

}  // namespace

Decimal Decimal::Rounded(double value, int digits) {
  assert(std::isfinite(value) && digits >= 1 && digits <= 17);
  if (value == 0) return {};
  return RoundedByTheLibrary(value, digits);
}

Decimal Decimal::Shortest(double value) {
  assert(std::isfinite(value));
  if (value == 0) return {};
#if defined(__cpp_lib_to_chars)
  char text[40];
  const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
  return FromScientific(std::string_view(text, end - text));
#else
  return ShortestByRounding(value);
#endif
}

Decimal Decimal::ShortestByRounding(double value) {
  assert(std::isfinite(value));
  if (value == 0) return {};
  const double magnitude = std::fabs(value);
  for (int digits = 1; digits < 17; ++digits) {
    const Decimal nearest = RoundedByTheLibrary(magnitude, digits);
    const double back = nearest.ToDouble();
    Decimal found = nearest;
    if (back != magnitude) {
      // Of the decimals of this many digits only the nearest one can read
      // back, or else the next one on the other side of the value: beside
      // a power of two the doubles below lie twice as close as those above,
      // so a decimal farther off above may still read back.
      const int place = nearest.LeadingPower() - (digits - 1);
      const bool powerOfTen = nearest.Normalized().significand == 1;
      const Decimal step{1, back < magnitude || !powerOfTen ? place : place - 1};
      const std::optional<Decimal> other = back < magnitude ? Sum(nearest, step) : Difference(nearest, step);
      if (!other || other->ToDouble() != magnitude) continue;
      found = *other;
    }
    if (value < 0) found.significand = -found.significand;
    return found;
  }
  return RoundedByTheLibrary(value, 17);  // 17 digits always read back
}

std::optional<Decimal> Product(Decimal a, Decimal b) {
  a = a.Normalized();
  b = b.Normalized();
  std::int64_t significand = 0;
  if (__builtin_mul_overflow(a.significand, b.significand, &significand)) return std::nullopt;
  return Decimal{significand, a.exponent + b.exponent}.Normalized();
}

std::optional<Decimal> Sum(Decimal a, Decimal b) {
  const auto aligned = Align(a, b);
  if (!aligned) return std::nullopt;
  std::int64_t significand = 0;
  if (__builtin_add_overflow(aligned->a, aligned->b, &significand)) return std::nullopt;
  return Decimal{significand, aligned->exponent}.Normalized();
}

std::optional<Decimal> Difference(Decimal a, Decimal b) {
  if (b.significand == INT64_MIN) return std::nullopt;
  return Sum(a, Decimal{-b.significand, b.exponent});
}

double Ratio(Decimal a, Decimal b) {
  constexpr std::int64_t kExactInDouble = std::int64_t{1} << 53;
  const auto aligned = Align(a, b);
  if (aligned && aligned->a > -kExactInDouble && aligned->a < kExactInDouble && aligned->b > -kExactInDouble &&
      aligned->b < kExactInDouble)
    return static_cast<double>(aligned->a) / static_cast<double>(aligned->b);
  return a.ToDouble() / b.ToDouble();
}

std::strong_ordering operator<=>(Decimal a, Decimal b) {
  const int signA = (a.significand > 0) - (a.significand < 0);
  const int signB = (b.significand > 0) - (b.significand < 0);
  if (signA != signB || signA == 0) return signA <=> signB;
  // Same sign: the leading digit's power first, then the digits lined up.
  // With equal leading powers both magnitudes have at most 19 digits on
  // the common exponent, which an unsigned 64-bit number holds.
  a = a.Normalized();
  b = b.Normalized();
  std::strong_ordering magnitude = a.LeadingPower() <=> b.LeadingPower();
  if (magnitude == 0) {
    std::uint64_t magnitudeA = Magnitude(a.significand), magnitudeB = Magnitude(b.significand);
    for (int i = a.exponent; i > b.exponent; --i) magnitudeA *= 10;
    for (int i = b.exponent; i > a.exponent; --i) magnitudeB *= 10;
    magnitude = magnitudeA <=> magnitudeB;
  }
  return signA > 0 ? magnitude : 0 <=> magnitude;
}

bool operator==(Decimal a, Decimal b) { return (a <=> b) == 0; }
