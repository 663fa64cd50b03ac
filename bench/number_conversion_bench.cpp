// Our number conversions beside the C library's pair on the same inputs:
// NumberText against snprintf("%.15e"), TextToNumber against strtod.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "numbers/number_reading.h"
#include "numbers/number_text.h"

namespace {

std::vector<double> Doubles() {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::vector<double> values;
  for (int i = 0; i < 1024; ++i) values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
  return values;
}

std::vector<float> Singles() {
  std::vector<float> values;
  for (double value : Doubles()) values.push_back(static_cast<float>(value));
  return values;
}

// What users type: menu choices, band digits, Ohm's-law quantities, and the
// joined number texts of the resistor page.
const std::vector<std::string>& Answers() {
  static const std::vector<std::string> answers = {
      "1", "2", "4", " 5 6", "12", "3.5", "1E1", "0.047", "230", "1.61134696", "-12.5", "4.7E3", " 1E+07 5",
      "100000000", "0.0000015", "&HFF", "99.99", "1.5 6",
  };
  return answers;
}

void NumberTextOfSingle(benchmark::State& state) {
  const auto values = Singles();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(NumberText(values[i++ & 1023]));
}
BENCHMARK(NumberTextOfSingle);

void NumberTextOfDouble(benchmark::State& state) {
  const auto values = Doubles();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(NumberText(values[i++ & 1023]));
}
BENCHMARK(NumberTextOfDouble);

void SnprintfOfDouble(benchmark::State& state) {
  const auto values = Doubles();
  std::size_t i = 0;
  char buffer[32];
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15e", values[i++ & 1023]));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(SnprintfOfDouble);

void TextToNumberOfAnswers(benchmark::State& state) {
  const auto& answers = Answers();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(TextToNumber(answers[i++ % answers.size()]));
}
BENCHMARK(TextToNumberOfAnswers);

void StrtodOfAnswers(benchmark::State& state) {
  const auto& answers = Answers();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(std::strtod(answers[i++ % answers.size()].c_str(), nullptr));
}
BENCHMARK(StrtodOfAnswers);

}  // namespace

BENCHMARK_MAIN();
