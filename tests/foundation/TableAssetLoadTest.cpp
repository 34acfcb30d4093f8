// The game's tables come through the asset system's catalogue, the way the game loads them.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "foundation/tables/TableManager.h"

// Nothing is passed to the manager, so it picks its own loader, and the asset system with its
// catalogue must be up before the component is added.
TEST(TableAssetLoad, EveryTableLoadsByAddressFromTheBuiltContent) {
  engine::Runtime rt;
  // The process id keeps test processes that run at the same time out of each other's cache.
  auto cache = std::filesystem::temp_directory_path() / ("tables-cache-" + std::to_string(getpid()));
  std::filesystem::remove_all(cache);
  engine::AssetSystemOptions options;
  options.cacheDir = cache;
  options.io = engine::IoMode::Inline;
  engine::AssetSystem assets(options, rt.mainThread());
  auto catalog = assets.LoadCatalog((std::filesystem::path(IDLECATS_BINARY_DIR) / "content").string());
  // The frame limit turns a load that never finishes into a failed assertion instead of a hang.
  for (int i = 0; i < 60 && !catalog->isDone(); ++i) rt.Tick();
  ASSERT_TRUE(catalog->succeeded()) << catalog->error();
  auto* tm = engine::GameObject::Create("TableManager")->AddComponent<TableManager>();
  for (int i = 0; i < 600 && !tm->isInit; ++i) rt.Tick();
  ASSERT_TRUE(tm->isInit);
  EXPECT_TRUE(tm->startupError.empty()) << tm->startupError;
  ASSERT_TRUE(tm->entityStage);
  // A lower bound, so stages can be added freely.
  EXPECT_GE(tm->entityStage->sheets.front().list.size(), 5000u);
  EXPECT_TRUE(tm->entityGlobalConfig);
  std::filesystem::remove_all(cache);
}
