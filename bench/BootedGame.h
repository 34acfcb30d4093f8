#pragma once
// A booted game screen on a fresh store for the shell's benchmarks: the scenes composed from every folder,
// the tables read from the repository's content, ticked until `ready` holds (at most an hour of game time);
// with `withAssets`, an asset system for what is made by address.

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/idlecats/GameComposition.h"
#include "engine/assets/AssetSystem.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/base/Random.h"
#include "engine/core/Runtime.h"
#include "foundation/FoundationRegistration.h"
#include "foundation/KeyUtil.h"
#include "foundation/LoadingManager.h"
#include "foundation/tables/TableManager.h"

#ifndef IDLECATS_CONTENT_DIR
#define IDLECATS_CONTENT_DIR "content/tables"
#endif

namespace bench {

class BootedGame {
 public:
  BootedGame(std::function<bool()> ready, bool withAssets = false) : ready_(std::move(ready)) {
    engine::Log::SetQuiet(true);
    std::string pattern = (std::filesystem::temp_directory_path() / "booted-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir_ = pattern;
    store_ = std::make_unique<engine::PreferenceStore>((dir_ / "prefs.db").string());
    engine::PlayerPrefs::Use(store_.get());
    engine::PlayerPrefs::SetBool(KeyUtil::PrologueKEY, true);
    engine::Random::InitState(1);
    SetGameTableLoader(TableManager::FolderLoader(IDLECATS_CONTENT_DIR));
    runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
    if (withAssets)
      assets = std::make_unique<engine::AssetSystem>(
          engine::AssetSystemOptions{dir_ / "content", engine::IoMode::Inline, {}, nullptr}, runtime->mainThread());
    ComposeGameScenes();
    LoadingManager::LoadScene("Game");
    for (int i = 0; i < 60 * 60 && !Ready(); ++i) runtime->Tick();
  }
  ~BootedGame() {
    assets.reset();
    runtime.reset();
    engine::PlayerPrefs::Use(nullptr);
    store_.reset();
    std::filesystem::remove_all(dir_);
  }
  bool Ready() const { return ready_(); }
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::AssetSystem> assets;

 private:
  std::function<bool()> ready_;
  std::filesystem::path dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
};

}  // namespace bench
