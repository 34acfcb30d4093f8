#pragma once
// A bare game scene for the benchmarks of one screen: a fresh preference store in a temporary folder, the
// save monitor, the event bus and a table manager that reads only the named tables from the repository's
// content. The benchmark adds its managers and screen on top and ticks `rt` until they are ready.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "foundation/EventManager.h"
#include "foundation/ObscuredPrefsMonitor.h"
#include "foundation/tables/TableManager.h"

namespace bench {

struct TableScene {
  engine::Runtime rt;
  std::unique_ptr<engine::PreferenceStore> store;
  std::filesystem::path dir;
  TableManager* tables = nullptr;

  // `step`: the game seconds of one frame.
  explicit TableScene(std::initializer_list<const char*> tableNames, double step = 1.0 / 60)
      : rt(std::make_unique<engine::FixedStepClock>(step)) {
    engine::Log::SetQuiet(true);
    char pattern[] = "/tmp/idlecats-bench-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    dir = pattern;
    store = std::make_unique<engine::PreferenceStore>((dir / "prefs.db").string());
    engine::PlayerPrefs::Use(store.get());
    engine::SceneManager::RegisterBuilder("Game", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Game");
    rt.Tick();
    engine::GameObject::Create("SaveMonitor")->AddComponent<ObscuredPrefsMonitor>();
    engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
    const auto folder = TableManager::FolderLoader(std::filesystem::path(IDLECATS_SOURCE_DIR) / "content/tables");
    TableManager::Loader some = [folder, names = std::set<std::string>(tableNames.begin(), tableNames.end())](
                                    std::string address) -> engine::Task<std::optional<std::string>> {
      if (!names.count(address)) co_return std::nullopt;
      co_return co_await folder(address);
    };
    tables = engine::GameObject::Create("TableManager")->AddComponent<TableManager>(some);
  }
  ~TableScene() {
    engine::PlayerPrefs::Use(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  TableScene(const TableScene&) = delete;
  TableScene& operator=(const TableScene&) = delete;
};

}  // namespace bench
