/*
 * Drives the table manager's start-up frame by frame with loaders that stand in for the asset
 * system. It checks the order of requests, the moment the ready flag is set, and how a failed
 * table is treated. An ordinary table that fails is logged and left null while the rest load, but
 * a missing configuration or localization table also fills startupError. The loaders read the
 * shipped tables and replace or drop chosen addresses.
 */
#include <gtest/gtest.h>

#include <string_view>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "foundation/tables/TableManager.h"

// Declared outside the unnamed namespace, where it is also defined. A declaration inside would
// name a different function, one without a definition.
engine::Task<std::optional<std::string>> Broken();

namespace {

const char* kShipped = IDLECATS_SOURCE_DIR "/content/tables";

// Reads the shipped tables, leaving out the addresses given, and records every request in order;
// each request completes a frame later, as a download would.
struct RecordingLoader {
  // Shared with the loader function that Make returns, so the test can still read the requests
  // after the manager has taken that function.
  std::shared_ptr<std::vector<std::string>> asked = std::make_shared<std::vector<std::string>>();
  std::set<std::string> missing;

  // Copies the set of missing addresses, so it has to be filled in before this call.
  TableManager::Loader Make() {
    auto folder = TableManager::FolderLoader(kShipped);
    return [asked = asked, missing = missing, folder](std::string address) {
      asked->push_back(address);
      const bool drop = missing.count(address) > 0;
      // The work is done in a static coroutine that takes everything by value. Its arguments live
      // in the coroutine's own frame across the wait, so it does not depend on the lambda's
      // captures.
      return Read(folder, drop, std::move(address));
    };
  }
  static engine::Task<std::optional<std::string>> Read(TableManager::Loader folder, bool drop, std::string address) {
    co_await engine::WaitForNextFrame{};
    // An empty optional is how a loader reports that an address could not be read.
    if (drop) co_return std::nullopt;
    co_return co_await folder(std::move(address));
  }
};

TEST(TableManager, FortyLoadsInOrderWithOneTableMissing) {
  engine::Runtime rt;
  RecordingLoader loader;
  loader.missing = {"Entity_Scout"};
  engine::LogCapture log;
  auto* tm = engine::GameObject::Create("TableManager")->AddComponent<TableManager>(loader.Make());
  EXPECT_EQ(TableManager::Instance(), tm);
  EXPECT_FALSE(tm->isInit);
  // Each request takes at least a frame, so forty loads in sequence need more than forty ticks.
  // The limit of 100 leaves room and still ends a stuck load.
  for (int i = 0; i < 100 && !tm->isInit; ++i) rt.Tick();
  ASSERT_TRUE(tm->isInit);

  const std::vector<std::string> order = {
      "Entity_Growth", "Entity_Stage", "Entity_Artifacts", "Entity_ArtifactsProbability", "Entity_GachaDataArtifacts",
      "Entity_EquipItem", "Entity_GachaDataCat", "Entity_CatLevelUpCost", "Entity_CharacterLevel", "Entity_ContentOpen",
      "Entity_Mission", "Entity_RingCost", "Entity_RingList", "Entity_GlobalConfig", "Entity_Achievement",
      "Entity_DialogueCutscene", "Entity_NewCatList", "Entity_ClassItem", "EntityPass", "Entity_Evolve", "Entity_Ad",
      "Entity_RewardDesc", "Entity_TranscendentGachaArtifacts", "Entity_TranscendentGachaArtifacts",
      "Entity_TranscendentArtifacts", "Entity_Costumes", "Entity_Scout", "Entity_CollPet", "Entity_Luck",
      "Entity_chapterReward", "Entity_Attendance", "EntityRankReward", "Entity_Roulette", "Entity_SlotGacha",
      "Entity_SlotGachaPay", "Entity_ShopPackage", "Entity_Localization", "Entity_PetOptionItem", "entityMonster",
      "Entity_Affinity"};
  // Compares the whole sequence, including the one address that is requested twice in a row.
  EXPECT_EQ(*loader.asked, order);
  EXPECT_EQ(log.Count("Failed to load Entity_Scout"), 1u);
  // The shorter text matches a failure of any table, so a count of 1 means Entity_Scout was the
  // only one.
  EXPECT_EQ(log.Count("Failed to load "), 1u);
  EXPECT_EQ(tm->entityScout, nullptr);
  EXPECT_NE(tm->entityTranscendentGachaArtifacts, nullptr);
  EXPECT_NE(tm->entityAffinity, nullptr);
  EXPECT_NE(tm->entityMonster, nullptr);
  // Derived data exists as soon as the ready flag does.
  EXPECT_TRUE(tm->entityGlobalConfig->isInit);
  EXPECT_FALSE(tm->entityGlobalConfig->EquipSellCostValue().empty());
  EXPECT_GT(tm->entityGlobalConfig->keyValueManager.GetValue<float>("bossSpawnRequiredCount"), 0);
  EXPECT_TRUE(tm->startupError.empty());
  engine::GameObject::Destroy(tm->gameObject());
  // The instance is checked after a frame has run, as destruction needs one to take effect.
  rt.Tick();
  EXPECT_EQ(TableManager::Instance(), nullptr);
}

TEST(TableManager, MissingConfigurationOrLocalizationStopsStartUp) {
  struct Case {
    std::set<std::string> missing;
    const char* named;
  } cases[] = {
      {{"Entity_GlobalConfig"}, "Entity_GlobalConfig"},
      {{"Entity_Localization"}, "Entity_Localization"},
      {{"Entity_GlobalConfig", "Entity_Localization"}, "Entity_GlobalConfig and Entity_Localization"},
  };
  for (const Case& c : cases) {
    // Each case gets its own runtime, so no manager from the case before is around.
    engine::Runtime rt;
    RecordingLoader loader;
    loader.missing = c.missing;
    engine::LogCapture log;
    auto* tm = engine::GameObject::Create("TableManager")->AddComponent<TableManager>(loader.Make());
    for (int i = 0; i < 100 && !tm->isInit; ++i) rt.Tick();
    // The ready flag is set even when start-up cannot go on, so code waiting for it also has to
    // look at startupError.
    ASSERT_TRUE(tm->isInit);
    EXPECT_NE(tm->startupError.find(c.named), std::string::npos) << tm->startupError;
    // One message covers both tables when both are missing.
    EXPECT_EQ(log.Count("cannot start without"), 1u);
  }
}

TEST(TableManager, TableThatDoesNotMatchItsColumnsFailsAloneNamingTheRow) {
  engine::Runtime rt;
  auto folder = TableManager::FolderLoader(kShipped);
  // The lambda only hands on a task made elsewhere and is no coroutine itself, so its capture need
  // not outlive the call.
  TableManager::Loader loader = [folder](std::string address) -> engine::Task<std::optional<std::string>> {
    if (std::string_view(address) == "Entity_Ad") return Broken();
    return folder(std::move(address));
  };
  engine::LogCapture log;
  auto* tm = engine::GameObject::Create("TableManager")->AddComponent<TableManager>(loader);
  // Ten ticks are enough here because this loader adds no frame of waiting to each request.
  for (int i = 0; i < 10 && !tm->isInit; ++i) rt.Tick();
  ASSERT_TRUE(tm->isInit);
  EXPECT_EQ(tm->entityAd, nullptr);
  EXPECT_TRUE(log.Contains(R"(Failed to load Entity_Ad: Entity_Ad.json: sheet 0 "Ad", row 0, column "index": expected int)"));
  // This table is requested right after the broken one, so the sequence went on past the failure.
  EXPECT_NE(tm->entityRewardDesc, nullptr);
}

}  // namespace

// A file whose first row holds text where a number belongs.
engine::Task<std::optional<std::string>> Broken() {
  // The other columns are left out as well, but the wrong type in "index" is the mistake that gets
  // reported.
  co_return std::string(R"({"sheets":[{"name":"Ad","list":[{"index":"zero"}]}]})");
}
