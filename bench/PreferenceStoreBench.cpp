// Writes per second of the preference store, each committed before the call returns.
// The store lives in a fresh folder under $TMPDIR (or /tmp): point TMPDIR at the disk to measure.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/PreferenceStore.h"

namespace {
struct TempStore {
  std::filesystem::path dir;
  TempStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
  }
  ~TempStore() { std::filesystem::remove_all(dir); }
  std::string path() const { return (dir / "prefs.db").string(); }
};

std::vector<std::string> Keys(int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back("Key_" + std::to_string(i) + "_Record");
  return keys;
}

// Each set a new value over 500 keys, as the game's wallet rewrites its goods.
void BM_SetInt(benchmark::State& state) {
  TempStore temp;
  engine::PreferenceStore store(temp.path());
  const auto keys = Keys(500);
  int i = 0;
  for (auto _ : state) {
    if (!store.SetInt(keys[i % keys.size()], i)) state.SkipWithError("write refused");
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetInt)->UseRealTime();

void BM_SetString(benchmark::State& state) {
  TempStore temp;
  engine::PreferenceStore store(temp.path());
  const auto keys = Keys(500);
  int i = 0;
  for (auto _ : state) {
    if (!store.SetString(keys[i % keys.size()], "1.2345e" + std::to_string(i))) state.SkipWithError("write refused");
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetString)->UseRealTime();

void BM_GetInt(benchmark::State& state) {
  TempStore temp;
  engine::PreferenceStore store(temp.path());
  const auto keys = Keys(500);
  for (size_t k = 0; k < keys.size(); ++k) store.SetInt(keys[k], static_cast<int>(k));
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(keys[i++ % keys.size()]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

// A restore: many keys in one transaction.
void BM_ApplyBatch(benchmark::State& state) {
  TempStore temp;
  engine::PreferenceStore store(temp.path());
  const auto keys = Keys(static_cast<int>(state.range(0)));
  int round = 0;
  for (auto _ : state) {
    engine::PreferenceBatch batch;
    for (const auto& k : keys) batch.SetString(k, std::to_string(round));
    if (!store.Apply(batch)) state.SkipWithError("batch refused");
    ++round;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ApplyBatch)->Arg(1000)->UseRealTime();
}  // namespace

IDLECATS_BENCHMARK_MAIN()
