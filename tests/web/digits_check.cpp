// The number code's results on a fixed sweep of inputs, one line each, so
// that the web build (WebAssembly, its own C++ library and compatibility
// pieces) can be held to the native build line for line: the 16-digit
// conversion, the number texts, the reading of typed numbers and the
// extended arithmetic. Deterministic: the inputs come from a seeded
// mt19937_64, whose output the standard fixes (its distributions it does
// not, so none is used).
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "numbers/extended.h"
#include "numbers/number_reading.h"
#include "numbers/number_text.h"

namespace {

constexpr int kSamples = 20000;

std::string Hex(std::uint64_t bits) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
  return text;
}

std::string Bits(double value) { return Hex(std::bit_cast<std::uint64_t>(value)); }

std::string Bits(const Extended& value) {
  const Extended::Encoding encoding = value.encoding();
  return Hex(encoding.signAndExponent) + ":" + Hex(encoding.significand);
}

std::string SixteenDigits(double value) {
  char buffer[40];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 15);
  return error == std::errc() ? std::string(buffer, end) : "error";
}

void Line(const char* what, const std::string& input, const std::string& output) {
  std::printf("%s %s -> %s\n", what, input.c_str(), output.c_str());
}

// A finite double from random bits; exponents from all over the range.
double RandomDouble(std::mt19937_64& random) {
  for (;;) {
    const double value = std::bit_cast<double>(random());
    if (std::isfinite(value)) return value;
  }
}

float RandomFloat(std::mt19937_64& random) {
  for (;;) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(value)) return value;
  }
}

// Floats of the sizes the pages meet: from 1e-9 to 1e10, a few digits.
float EverydayFloat(std::mt19937_64& random) {
  const double mantissa = static_cast<double>(random() % 100000) / 1000;
  const int exponent = static_cast<int>(random() % 20) - 10;
  return static_cast<float>(mantissa * std::pow(10.0, exponent));
}

std::string RandomDecimalText(std::mt19937_64& random) {
  std::string text = random() % 2 ? "-" : "";
  const int digits = 1 + static_cast<int>(random() % 22);
  const int point = static_cast<int>(random() % (digits + 1));
  for (int i = 0; i < digits; ++i) {
    if (i == point) text += '.';
    text += static_cast<char>('0' + random() % 10);
  }
  if (random() % 3 == 0) text += "E" + std::to_string(static_cast<int>(random() % 700) - 350);
  return text;
}

}  // namespace

int main() {
  std::mt19937_64 random(20261223);

  for (int i = 0; i < kSamples; ++i) {
    const double value = RandomDouble(random);
    Line("digits", Bits(value), SixteenDigits(value));
  }
  // Ties at the sixteenth digit: n + 0.5 with sixteen-digit n is exact below
  // 2^52, and rounds to the even neighbour.
  for (int i = 0; i < kSamples; ++i) {
    const double value = static_cast<double>(1000000000000000 + random() % 3000000000000000) + 0.5;
    Line("tie", Bits(value), SixteenDigits(value));
  }
  for (int i = 0; i < kSamples; ++i) {
    const float value = i % 2 ? RandomFloat(random) : EverydayFloat(random);
    Line("single", Bits(value), NumberText(value));
    const double wide = RandomDouble(random);
    Line("double", Bits(wide), NumberText(wide));
  }
  for (int i = 0; i < kSamples; ++i) {
    const std::string text = RandomDecimalText(random);
    const NumberReading reading = TextToNumber(text);
    Line("read", text, Bits(reading.value) + " " + std::to_string(reading.length) + " " +
                           std::to_string(static_cast<int>(reading.error)));
  }
  for (int i = 0; i < kSamples; ++i) {
    const Extended a(i % 2 ? RandomDouble(random) : static_cast<double>(EverydayFloat(random)));
    const Extended b(i % 3 ? static_cast<double>(EverydayFloat(random)) : RandomDouble(random));
    const std::string input = Bits(a) + " " + Bits(b);
    Line("sum", input, Bits(a + b));
    Line("difference", input, Bits(a - b));
    Line("product", input, Bits(a * b));
    Line("quotient", input, Bits(a / b));
    Line("root", Bits(a), Bits(Sqrt(Abs(a))));
    const Extended product = a * b;
    Line("stored", Bits(product), Bits(product.ToDouble()) + " " + Hex(std::bit_cast<std::uint32_t>(product.ToFloat())));
  }
  return 0;
}
