// The forty table loads with parsing and the derived data, from files already on the local disk (read
// once up front, as a warm cache serves them), and the memory the loaded tables hold; then the reading of
// the tables' JSON alone, in bytes a second (goal: 1 GB/s).

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "foundation/tables/TableJson.h"
#include "foundation/tables/TableManager.h"

namespace {

const std::map<std::string, std::string>& CachedFiles() {
  static const std::map<std::string, std::string> files = [] {
    std::map<std::string, std::string> m;
    const auto folder = bench::BuiltContentDir() / "tables";
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      std::ifstream in(e.path(), std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      m[e.path().stem().string()] = s.str();
    }
    return m;
  }();
  return files;
}

engine::Task<std::optional<std::string>> Serve(std::string address) {
  auto it = CachedFiles().find(address);
  if (it == CachedFiles().end()) co_return std::nullopt;
  co_return it->second;
}

void BM_FortyTableLoads(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  CachedFiles();
  size_t held = 0;
  for (auto _ : state) {
    engine::Runtime rt;
    const size_t before = mallinfo2().uordblks;
    auto* tm = engine::GameObject::Create("TableManager")->AddComponent<TableManager>(&Serve);
    while (!tm->isInit) rt.Tick();
    held = mallinfo2().uordblks - before;
    benchmark::DoNotOptimize(tm->entityStage);
  }
  state.counters["heldMB"] = static_cast<double>(held) / (1024.0 * 1024.0);
}
BENCHMARK(BM_FortyTableLoads)->Unit(benchmark::kMillisecond);

void BM_ReadEveryTablesJson(benchmark::State& state) {
  size_t bytes = 0;
  for (const auto& [name, text] : CachedFiles()) bytes += text.size();
  for (auto _ : state)
    for (const auto& [name, text] : CachedFiles()) {
      TableJsonDoc doc;
      if (!doc.Parse(text)) state.SkipWithError(("unreadable table " + name).c_str());
      benchmark::DoNotOptimize(doc.Root());
    }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ReadEveryTablesJson)->Unit(benchmark::kMillisecond);

}  // namespace

IDLECATS_BENCHMARK_MAIN()
