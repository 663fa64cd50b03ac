// Extended's operations and conversions, each beside the same one in the
// x87's long double where the processor has it, on the same operands.
#include <benchmark/benchmark.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "numbers/extended.h"

namespace {

constexpr std::size_t kCount = 1024;  // a power of two: the index wraps with a mask

// Full 64-bit significands (products of two doubles) over the magnitudes
// that the pages' values take, 10^-20 to 10^20.
struct Operands {
  std::vector<Extended> a, b;
  std::vector<double> doubles;
  std::vector<float> floats;
};

const Operands& TheOperands() {
  static const Operands operands = [] {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-10, 10);
    auto value = [&] { return mantissa(random) * std::pow(10.0, exponent(random)); };
    Operands o;
    for (std::size_t i = 0; i < kCount; ++i) {
      o.a.push_back(Extended(value()) * Extended(value()));
      o.b.push_back(Extended(value()) * Extended(value()));
      o.doubles.push_back(value());
      o.floats.push_back(static_cast<float>(value()));
    }
    return o;
  }();
  return operands;
}

template <typename Operation>
void Binary(benchmark::State& state, Operation operation) {
  const Operands& o = TheOperands();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(operation(o.a[i & (kCount - 1)], o.b[i & (kCount - 1)]));
    ++i;
  }
}

void ExtendedAdd(benchmark::State& state) { Binary(state, [](Extended a, Extended b) { return a + b; }); }
void ExtendedSubtract(benchmark::State& state) { Binary(state, [](Extended a, Extended b) { return a - b; }); }
void ExtendedMultiply(benchmark::State& state) { Binary(state, [](Extended a, Extended b) { return a * b; }); }
void ExtendedDivide(benchmark::State& state) { Binary(state, [](Extended a, Extended b) { return a / b; }); }
void ExtendedSqrt(benchmark::State& state) { Binary(state, [](Extended a, Extended) { return Sqrt(a); }); }
void ExtendedCompare(benchmark::State& state) { Binary(state, [](Extended a, Extended b) { return a < b; }); }
void ExtendedToDouble(benchmark::State& state) { Binary(state, [](Extended a, Extended) { return a.ToDouble(); }); }
void ExtendedToFloat(benchmark::State& state) { Binary(state, [](Extended a, Extended) { return a.ToFloat(); }); }
void ExtendedFromDouble(benchmark::State& state) {
  const Operands& o = TheOperands();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Extended(o.doubles[i++ & (kCount - 1)]));
}
void ExtendedFromFloat(benchmark::State& state) {
  const Operands& o = TheOperands();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Extended(o.floats[i++ & (kCount - 1)]));
}
BENCHMARK(ExtendedAdd);
BENCHMARK(ExtendedSubtract);
BENCHMARK(ExtendedMultiply);
BENCHMARK(ExtendedDivide);
BENCHMARK(ExtendedSqrt);
BENCHMARK(ExtendedCompare);
BENCHMARK(ExtendedToDouble);
BENCHMARK(ExtendedToFloat);
BENCHMARK(ExtendedFromDouble);
BENCHMARK(ExtendedFromFloat);

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
// The same operands as x87 values.
struct HardwareOperands {
  std::vector<long double> a, b;
};

long double ToHardware(Extended value) {
  const Extended::Encoding e = value.encoding();
  long double hardware = 0;
  std::memcpy(&hardware, &e.significand, 8);
  std::memcpy(reinterpret_cast<char*>(&hardware) + 8, &e.signAndExponent, 2);
  return hardware;
}

const HardwareOperands& TheHardwareOperands() {
  static const HardwareOperands operands = [] {
    HardwareOperands h;
    for (std::size_t i = 0; i < kCount; ++i) {
      h.a.push_back(ToHardware(TheOperands().a[i]));
      h.b.push_back(ToHardware(TheOperands().b[i]));
    }
    return h;
  }();
  return operands;
}

template <typename Operation>
void HardwareBinary(benchmark::State& state, Operation operation) {
  const HardwareOperands& h = TheHardwareOperands();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(operation(h.a[i & (kCount - 1)], h.b[i & (kCount - 1)]));
    ++i;
  }
}

using Hw = long double;
void LongDoubleAdd(benchmark::State& state) { HardwareBinary(state, [](Hw a, Hw b) { return a + b; }); }
void LongDoubleSubtract(benchmark::State& state) { HardwareBinary(state, [](Hw a, Hw b) { return a - b; }); }
void LongDoubleMultiply(benchmark::State& state) { HardwareBinary(state, [](Hw a, Hw b) { return a * b; }); }
void LongDoubleDivide(benchmark::State& state) { HardwareBinary(state, [](Hw a, Hw b) { return a / b; }); }
void LongDoubleSqrt(benchmark::State& state) { HardwareBinary(state, [](Hw a, Hw) { return std::sqrt(a); }); }
void LongDoubleCompare(benchmark::State& state) { HardwareBinary(state, [](Hw a, Hw b) { return a < b; }); }
void LongDoubleToDouble(benchmark::State& state) {
  HardwareBinary(state, [](Hw a, Hw) { return static_cast<double>(a); });
}
void LongDoubleToFloat(benchmark::State& state) {
  HardwareBinary(state, [](Hw a, Hw) { return static_cast<float>(a); });
}
void LongDoubleFromDouble(benchmark::State& state) {
  const Operands& o = TheOperands();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(static_cast<long double>(o.doubles[i++ & (kCount - 1)]));
}
void LongDoubleFromFloat(benchmark::State& state) {
  const Operands& o = TheOperands();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(static_cast<long double>(o.floats[i++ & (kCount - 1)]));
}
BENCHMARK(LongDoubleAdd);
BENCHMARK(LongDoubleSubtract);
BENCHMARK(LongDoubleMultiply);
BENCHMARK(LongDoubleDivide);
BENCHMARK(LongDoubleSqrt);
BENCHMARK(LongDoubleCompare);
BENCHMARK(LongDoubleToDouble);
BENCHMARK(LongDoubleToFloat);
BENCHMARK(LongDoubleFromDouble);
BENCHMARK(LongDoubleFromFloat);
#endif

}  // namespace

BENCHMARK_MAIN();
