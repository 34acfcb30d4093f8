// Downloading content into the cache with every file's SHA-256 checked: 50 MB in five files, over loopback
// HTTP and from a folder. Goal: at least 200 MB/s over loopback.

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include <random>

#include "engine/assets/AssetSystem.h"
#include "engine/base/HttpClient.h"
#include "engine/core/Runtime.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/engine/assets/ContentFileServer.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Five files of 10 << 20 bytes, 10,485,760 each, make 52,428,800 bytes for one download.
constexpr int kFiles = 5;
constexpr size_t kFileBytes = 10u << 20;

// 50 MB of content under label "Bulk", written as the build would serve it under <root>/1.0.0.
struct BulkContent {
  ScratchDir authored, root;
  BulkContent() {
    WriteFile(authored.path() / "addresses.json",
              R"({"version": "1", "entries": [{"pattern": "bulk/*", "address": "{stem}", "labels": ["Bulk"]}]})");
    // The fixed seed gives the same bytes on every run. The generator runs on from file to file,
    // so the five parts differ from one another.
    std::mt19937_64 random(7);
    std::string bytes(kFileBytes, '\0');
    for (int f = 0; f < kFiles; ++f) {
      // Fills whole 8-byte words only. The file size is a multiple of 8, so no tail is left
      // unfilled.
      for (size_t i = 0; i + 8 <= bytes.size(); i += 8) {
        uint64_t v = random();
        std::memcpy(&bytes[i], &v, 8);
      }
      WriteFile(authored.path() / ("bulk/part" + std::to_string(f) + ".bin"), bytes);
    }
    std::string error;
    if (!WriteContentFolder(authored.path(), root.path() / "1.0.0", error)) throw std::runtime_error(error);
  }
};

// The shared body of both benchmarks. Locals die in reverse order, so the asset system goes before
// the HTTP client it points to, and both go before the runtime.
void Run(benchmark::State& state, bool overHttp) {
  Log::SetQuiet(true);
  BulkContent content;
  ContentFileServer server(content.root.path());
  Runtime rt{std::make_unique<FixedStepClock>(1.0 / 60)};
  HttpClient http(rt.mainThread(), HttpDelivery::RealTime);
  rt.AddHook(Phase::FrameStart, [&] { http.BeginFrame(); }, -100);
  ScratchDir data;
  AssetSystem assets({data.path() / "content", IoMode::Threaded, {}, &http}, rt.mainThread());
  auto catalog = assets.LoadCatalog(overHttp ? RemoteCatalogAddress(server.url(), "", "1.0.0")
                                             : (content.root.path() / "1.0.0").string());
  while (!catalog->isDone()) rt.Tick();
  if (!catalog->succeeded()) return state.SkipWithError(catalog->error().c_str());
  for (auto _ : state) {
    state.PauseTiming();
    // Emptied off the clock, so that each timed pass starts with no cached files from the one
    // before.
    assets.ClearCache();
    state.ResumeTiming();
    auto op = assets.Download({"Bulk"});
    while (!op->isDone()) rt.Tick();
    if (!op->succeeded()) return state.SkipWithError(op->error().c_str());
  }
  // Three iterations count as 3 * 5 * 10,485,760 = 157,286,400 bytes. A failed download returns
  // earlier and reports no rate.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles * static_cast<int64_t>(kFileBytes));
}

void BM_DownloadOverLoopbackHttp(benchmark::State& state) { Run(state, true); }
void BM_DownloadFromFolder(benchmark::State& state) { Run(state, false); }

}  // namespace

// Wall time, because CPU time of the main thread would miss work done on I/O threads.
BENCHMARK(BM_DownloadOverLoopbackHttp)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_DownloadFromFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
IDLECATS_BENCHMARK_MAIN()
