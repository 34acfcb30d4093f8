// BigDouble hot paths: add, multiply, compare, and the text round trip of the goods wallet.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include <random>
#include <string>
#include <vector>

#include "engine/base/BigDouble.h"

namespace {

// Operands with mixed exponents so the branches are not all predicted one way.
std::vector<BigDouble> Operands(size_t count, std::int64_t exponentSpread) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<std::int64_t> exponent(-exponentSpread, exponentSpread);
  std::vector<BigDouble> values;
  for (size_t i = 0; i < count; ++i) values.emplace_back((i % 3 == 0 ? -1 : 1) * mantissa(random), exponent(random));
  return values;
}

constexpr size_t kCount = 1024;  // a power of two: the index wraps with a mask

void BM_Add(benchmark::State& state) {
  const auto a = Operands(kCount, state.range(0));
  const auto b = Operands(kCount + 1, state.range(0));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a[i] + b[i + 1]);
    i = (i + 1) & (kCount - 1);
  }
}
BENCHMARK(BM_Add)->Arg(10)->Arg(1000);

void BM_Multiply(benchmark::State& state) {
  const auto a = Operands(kCount, 1000);
  const auto b = Operands(kCount + 1, 1000);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a[i] * b[i + 1]);
    i = (i + 1) & (kCount - 1);
  }
}
BENCHMARK(BM_Multiply);

void BM_Compare(benchmark::State& state) {
  const auto a = Operands(kCount, 3);
  const auto b = Operands(kCount + 1, 3);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a[i] < b[i + 1]);
    i = (i + 1) & (kCount - 1);
  }
}
BENCHMARK(BM_Compare);

// A dependent chain: each result feeds the next, so this is latency rather than throughput.
void BM_AccumulateDamage(benchmark::State& state) {
  const auto hits = Operands(kCount, 5);
  BigDouble total;
  size_t i = 0;
  for (auto _ : state) {
    total += hits[i].Abs();
    i = (i + 1) & (kCount - 1);
  }
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_AccumulateDamage);

void BM_TextRoundTrip(benchmark::State& state) {
  auto values = Operands(kCount, state.range(0));
  std::string text;
  size_t i = 0;
  for (auto _ : state) {
    text.clear();
    values[i].AppendTo(text);
    benchmark::DoNotOptimize(BigDouble::Parse(text));
    i = (i + 1) & (kCount - 1);
  }
}
BENCHMARK(BM_TextRoundTrip)->Arg(10)->Arg(1000000);

void BM_FromDouble(benchmark::State& state) {
  std::vector<double> values;
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> d(-1e12, 1e12);
  for (size_t i = 0; i < kCount; ++i) values.push_back(d(random));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(BigDouble(values[i]));
    i = (i + 1) & (kCount - 1);
  }
}
BENCHMARK(BM_FromDouble);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
