#include "numbers/number_text.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace {

constexpr int kSinglePrecision = 7;
constexpr int kDoublePrecision = 16;

// value = digits (read as a whole number) x 10^exponent.
struct DecimalForm {
  std::string digits;
  int exponent = 0;
};

void DropTrailingZeros(DecimalForm& form) {
  while (form.digits.size() > 1 && form.digits.back() == '0') {
    form.digits.pop_back();
    ++form.exponent;
  }
}

// Step 1: the 16 correctly rounded digits of a positive magnitude.
DecimalForm SixteenDigits(double magnitude) {
  // "d.ddddddddddddddde+xx": precision 15 after the point is 16 digits.
  char buffer[32];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 15);
  assert(error == std::errc() && "32 characters hold any double in this form");
  const std::string_view text(buffer, end - buffer);
  const std::size_t letter = text.find('e');

  DecimalForm form;
  // The digit before the point and the fifteen after it.
  form.digits.assign(1, text[0]).append(text.data() + 2, letter - 2);
  int scientificExponent = 0;
  const std::string_view exponentText = text.substr(letter + 2);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), scientificExponent);
  if (text[letter + 1] == '-') scientificExponent = -scientificExponent;
  // d.ddd x 10^x is the whole number dddd x 10^(x - 15).
  form.exponent = scientificExponent - (kDoublePrecision - 1);
  DropTrailingZeros(form);
  return form;
}

// Step 2: the digit after place `precision` alone decides, half up. Rounding
// the 16 digits again, rather than the exact value, is the rule.
void RoundToPrecision(DecimalForm& form, int precision) {
  const int length = static_cast<int>(form.digits.size());
  if (length <= precision) return;
  const bool roundUp = form.digits[precision] >= '5';
  form.digits.resize(precision);
  form.exponent += length - precision;
  if (roundUp) {
    int place = precision - 1;
    while (place >= 0 && form.digits[place] == '9') form.digits[place--] = '0';
    if (place >= 0) {
      ++form.digits[place];
    } else {
      // 99...9 + 1: one more digit, a "1" followed by zeros that go next.
      form.digits.insert(form.digits.begin(), '1');
    }
  }
  DropTrailingZeros(form);
}

// Step 3: fixed form while the digits stay within `precision` places on
// either side of the point, exponent form beyond.
std::string Layout(const DecimalForm& form, int precision, char exponentLetter) {
  const std::string& digits = form.digits;
  const int length = static_cast<int>(digits.size());
  const int e = form.exponent;
  if (e + length > precision || e < -precision) {
    std::string text(1, digits[0]);
    if (length > 1) text.append(".").append(digits, 1);
    const int shown = e + length - 1;
    text += exponentLetter;
    text += shown < 0 ? '-' : '+';
    const std::string magnitude = std::to_string(std::abs(shown));
    if (magnitude.size() < 2) text += '0';
    return text + magnitude;
  }
  std::string text;
  if (e >= 0) return text.append(digits).append(e, '0');
  if (e + length > 0) return text.append(digits, 0, e + length).append(".").append(digits, e + length);
  return text.append(".").append(-(e + length), '0').append(digits);
}

std::string Text(double value, int precision, char exponentLetter) {
  assert(std::isfinite(value) && "infinity and NaN are stopped before they are shown");
  // -0 < 0 is false, so negative zero keeps the blank like zero.
  const char sign = value < 0 ? '-' : ' ';
  if (value == 0) return std::string(1, sign) + "0";
  DecimalForm form = SixteenDigits(std::fabs(value));
  RoundToPrecision(form, precision);
  return sign + Layout(form, precision, exponentLetter);
}

}  // namespace

std::string NumberText(float value) {
  // Widening to double is exact, so the 16 digits are those of the single.
  return Text(static_cast<double>(value), kSinglePrecision, 'E');
}

std::string NumberText(double value) { return Text(value, kDoublePrecision, 'D'); }
