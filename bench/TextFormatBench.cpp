// The composite formatter on the game's common patterns.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include <string>

#include "engine/base/BigDouble.h"
#include "engine/base/DateTime.h"
#include "engine/base/TextFormat.h"

namespace {

void BM_FormatTime(benchmark::State& state) {
  // Counts up one second per iteration, so the three fields change as on a running clock: 3725
  // gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, printed as 01:02:05.
  int s = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::Format("{0:D2}:{1:D2}:{2:D2}", s / 3600, s / 60 % 60, s % 60));
    ++s;
  }
}
BENCHMARK(BM_FormatTime);

void BM_FormatFixed(benchmark::State& state) {
  double v = 1.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::Format("{0:F2}", v));
    v += 0.37;
  }
}
BENCHMARK(BM_FormatFixed);

void BM_FormatGroupedIntoBuffer(benchmark::State& state) {
  // One buffer serves every iteration. clear() keeps the reserved capacity, and a result such as
  // "1,234,567.89 gold" fits well within 100 characters, so growth of the string stays out of the
  // measurement.
  std::string buffer;
  buffer.reserve(100);
  double v = 1234567.891;
  for (auto _ : state) {
    buffer.clear();
    engine::FormatAppend(buffer, "{0:N2} gold", v);
    benchmark::DoNotOptimize(buffer.data());
    v += 1.0;
  }
}
BENCHMARK(BM_FormatGroupedIntoBuffer);

void BM_FormatBigDouble(benchmark::State& state) {
  // An exponent of 400 is past what a double can hold (about 1.8e308), so this value cannot be
  // formatted by way of a plain double.
  BigDouble v(1.2345, 400);
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::Format("{0} of {1:0.##}", v, 12.5));
  }
}
BENCHMARK(BM_FormatBigDouble);

void BM_FormatDateTime(benchmark::State& state) {
  const auto t = *engine::DateTime::FromParts(2026, 12, 30, 8, 57, 15);
  for (auto _ : state) benchmark::DoNotOptimize(engine::Format("{0:yyyy-MM-dd HH:mm:ss}", t));
}
BENCHMARK(BM_FormatDateTime);

void BM_ParseRoundTripDate(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::ParseDateTime("2026-12-30T08:57:15.1234567+09:00", "o"));
}
BENCHMARK(BM_ParseRoundTripDate);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
