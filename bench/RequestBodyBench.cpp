// Reading a user-data update of a whole save (one megabyte-long string): the request-body parser beside the
// general one. Text 0 is plain ASCII, text 1 Korean with quotes and escapes.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include <string>

#include "backend/routes/JsonParse.h"

namespace {

std::string SaveBody(int kind) {
  std::string value;
  while (value.size() < 1024 * 1024) value += kind == 0 ? "{gold:12.5,stage:1400,cats:[1,2,3]}" : "고양이 \"cat\"\\n";
  return nlohmann::json{{"Data", {{"GameData_Whole", value}}}}.dump();
}

void BM_RequestBodyParser(benchmark::State& state) {
  const std::string body = SaveBody(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(backend::ParseJson(body));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_RequestBodyParser)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GeneralParser(benchmark::State& state) {
  const std::string body = SaveBody(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(body));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_GeneralParser)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
