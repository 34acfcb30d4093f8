// The save layer's costs: one registered write (store, monitor and durable commit), the whole-save export
// of a 2,000-key save, and its restore from one payload and from parts.
// The store lives in a fresh folder under $TMPDIR (or /tmp): point TMPDIR at the disk to measure.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/ObscuredPrefsMonitor.h"
#include "foundation/ObscuredPrefsRestorer.h"
#include "server/GameDataSyncManager.h"

namespace {

// A device: a store in a temp folder, a runtime and the monitor.
struct Device {
  std::filesystem::path dir;
  std::unique_ptr<engine::PreferenceStore> store;
  std::unique_ptr<engine::Runtime> runtime;
  Device() {
    engine::Log::SetQuiet(true);
    std::string pattern = (std::filesystem::temp_directory_path() / "save-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    store = std::make_unique<engine::PreferenceStore>((dir / "prefs.db").string());
    engine::PlayerPrefs::Use(store.get());
    runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::FixedStepClock>(0.02));
    engine::GameObject::Create("SaveMonitor")->AddComponent<ObscuredPrefsMonitor>();
  }
  ~Device() {
    runtime.reset();
    engine::PlayerPrefs::Use(nullptr);
    store.reset();
    std::filesystem::remove_all(dir);
  }
};

std::string Key(int i) { return "Entity_Item_" + std::to_string(i) + "_Level"; }

// A save as the game keeps one: mostly integers, some floats, flags and texts, a quarter obscured.
void WriteSave(int keys, int round) {
  for (int i = 0; i < keys; ++i) {
    switch (i % 8) {
      case 0: ObscuredPrefsManager::Set(Key(i), i + round); break;
      case 1: ObscuredPrefsManager::Set(Key(i), ObscuredInt(i * 3 + round)); break;
      case 2: ObscuredPrefsManager::Set(Key(i), 0.1f * static_cast<float>(i + round)); break;
      case 3: ObscuredPrefsManager::Set(Key(i), (i + round) % 2 == 0); break;
      case 4: ObscuredPrefsManager::Set(Key(i), "1.2345e" + std::to_string(i + round)); break;
      case 5: ObscuredPrefsManager::Set(Key(i), ObscuredString(R"({"slots":[1,2,3],"r":)" + std::to_string(round) + "}")); break;
      default: ObscuredPrefsManager::Set(Key(i), i * 11 + round); break;
    }
  }
}

std::string WholePayload() {
  return GameDataSyncManager::WholeSaveText(ObscuredPrefsManager::GetAllPrefsForServerSave_FromMonitor(), true);
}

std::map<std::string, std::string> Parts() {
  std::map<std::string, std::string> records;
  const auto parts = GameDataSyncManager::CutIntoParts(ObscuredPrefsManager::GetAllPrefsForServerSave_FromMonitor());
  for (size_t i = 0; i < parts.size(); ++i) records[GameDataSyncManager::PartKey(static_cast<int>(i) + 1)] = parts[i];
  return records;
}

// A save of `keys` keys and about `bytes` bytes of values: WriteSave's kinds, texts padded to the size.
void WriteSizedSave(int keys, size_t bytes) {
  WriteSave(keys, 0);
  const std::string pad(bytes / static_cast<size_t>(keys / 8 + 1), 'x');
  for (int i = 4; i < keys; i += 8) ObscuredPrefsManager::Set(Key(i), pad);
}
}  // namespace

// One Set of a key already registered: the value committed, the monitor updated, no registry save.
void BM_SetRegisteredKey(benchmark::State& state) {
  Device device;
  WriteSave(2000, 0);
  std::vector<std::string> keys;
  for (int i = 0; i < 2000; i += 8) keys.push_back(Key(i));  // the integer keys
  int i = 0;
  for (auto _ : state) {
    ObscuredPrefsManager::Set(keys[static_cast<size_t>(i) % keys.size()], i);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetRegisteredKey)->UseRealTime();

// The whole-save export of a 2,000-key save.
void BM_Export2000(benchmark::State& state) {
  Device device;
  WriteSave(2000, 0);
  for (auto _ : state) benchmark::DoNotOptimize(ObscuredPrefsManager::GetAllPrefsForServerSave_FromMonitor());
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_Export2000)->Unit(benchmark::kMicrosecond);

// Its restore: two saves alternate, so every round writes every key.
void BM_Restore2000(benchmark::State& state) {
  Device device;
  const bool parted = state.range(0) != 0;
  std::map<std::string, std::string> payloads[2];
  for (int round = 0; round < 2; ++round) {
    WriteSave(2000, round);
    payloads[round] = parted ? Parts() : std::map<std::string, std::string>{{"GameData", WholePayload()}};
  }
  int round = 0;
  for (auto _ : state) {
    if (!ObscuredPrefsRestorer::RestoreFromUserData(payloads[round++ % 2])) state.SkipWithError("restore refused");
  }
  state.SetItemsProcessed(state.iterations() * 2000);
  state.SetLabel(parted ? "parts" : "one payload");
}
BENCHMARK(BM_Restore2000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// A save run's main-thread work: the export taken twice (whole save, parts), the indented whole save and
// the parts' texts, the requests' bodies. Arg: keys; the 2,000-key case carries about 1 MB.
void BM_SaveRunTexts(benchmark::State& state) {
  Device device;
  const int keys = static_cast<int>(state.range(0));
  WriteSizedSave(keys, keys >= 2000 ? 1 << 20 : 0);
  size_t bytes = 0;
  for (auto _ : state) {
    PlayFab::UpdateUserDataRequest whole, parted;
    whole.Data["GameData"] = GameDataSyncManager::WholeSaveText(ObscuredPrefsManager::GetAllPrefsForServerSave_FromMonitor(), true);
    GameDataSyncManager::AddParts(parted, GameDataSyncManager::CutIntoParts(ObscuredPrefsManager::GetAllPrefsForServerSave_FromMonitor()));
    bytes = whole.Data["GameData"].size();
    benchmark::DoNotOptimize(parted);
  }
  state.SetLabel(std::to_string(bytes / 1024) + " KB whole save");
}
BENCHMARK(BM_SaveRunTexts)->Arg(300)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Restoring that 1 MB save from its parts (two rounds alternate so every key is written).
void BM_Restore1MB(benchmark::State& state) {
  Device device;
  std::map<std::string, std::string> payloads[2];
  for (int round = 0; round < 2; ++round) {
    WriteSizedSave(2000, 1 << 20);
    ObscuredPrefsManager::Set(Key(0), round);
    payloads[round] = Parts();
  }
  int round = 0;
  for (auto _ : state)
    if (!ObscuredPrefsRestorer::RestoreFromUserData(payloads[round++ % 2])) state.SkipWithError("restore refused");
}
BENCHMARK(BM_Restore1MB)->Unit(benchmark::kMillisecond)->UseRealTime();
IDLECATS_BENCHMARK_MAIN()
