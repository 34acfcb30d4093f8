// The unit-suffixed number text, called on every label update.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include <vector>

#include "foundation/FormatHelper.h"

namespace {

// A spread of amounts from small to far past the two-letter units, as goods and damage labels see them.
std::vector<BigDouble> Amounts() {
  std::vector<BigDouble> v;
  for (int e = 0; e < 64; ++e) v.emplace_back(1.0 + 0.137 * (e % 60), e * 37);
  v.emplace_back(999.0);
  v.emplace_back(-1500.0);
  v.emplace_back(0.4);
  return v;
}

void BM_FormatHelperFormat(benchmark::State& state) {
  const std::vector<BigDouble> amounts = Amounts();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatHelper::Format(amounts[i], 2, true));
    i = i + 1 == amounts.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_FormatHelperFormat);

void BM_FormatHelperFormatSmall(benchmark::State& state) {
  double v = 1.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatHelper::Format(BigDouble(v), 2, true));
    v = v < 1e6 ? v * 1.7 : 1.0;
  }
}
BENCHMARK(BM_FormatHelperFormatSmall);

void BM_FormatHelperParse(benchmark::State& state) {
  const char* texts[] = {"1.23K", "45.60AB", "999", "12b", "1.00ZZ"};
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatHelper::ParseFromString(texts[i]));
    i = (i + 1) % 5;
  }
}
BENCHMARK(BM_FormatHelperParse);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
