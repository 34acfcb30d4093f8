#pragma once
// Loads the game-data tables one after another by address when the game scene starts, keeps one
// reference per table, builds the data derived from them (the key/value configuration, the
// localization store, the equipment sell costs) and raises isInit, on which every manager waits.
//
// A load that fails logs "Failed to load " and the address, leaves its field null and loading goes on.
// Start-up cannot go on without the configuration and localization tables: their absence is one error
// line naming them, and `startupError` tells the bootstrap to stop.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "foundation/tables/CatTables.h"
#include "foundation/tables/ConfigTables.h"
#include "foundation/tables/GrowthTables.h"
#include "foundation/Singleton.h"
#include "foundation/tables/RewardTables.h"
#include "foundation/tables/ShopTables.h"
#include "foundation/tables/StageTables.h"

class TableManager : public Singleton<TableManager> {
 public:
  // Gives the text of the table file at an address, or nothing when it cannot.
  using Loader = std::function<engine::Task<std::optional<std::string>>(std::string address)>;

  // Reads <folder>/<address>.json; addresses outside letters, digits and '_' give nothing.
  static Loader FolderLoader(std::filesystem::path folder);

  // Loads by address through the game's asset system (its catalogue and cache).
  static Loader AssetLoader();

  explicit TableManager(Loader loader = AssetLoader());

  void Awake() override;      // starts IeInit by name

  // Builds the localization store from the loaded localization table (set by the interface shell).
  std::function<void(Entity_Localization&)> buildLocalizationStore;

  // ---- the tables, in declaration order
  std::shared_ptr<Entity_Growth> entityGrowth;
  std::shared_ptr<Entity_Stage> entityStage;
  std::shared_ptr<Entity_ArtifactsProbability> artifactsProbability;
  std::shared_ptr<Entity_GachaDataArtifacts> gachaDataArtifacts;
  std::shared_ptr<Entity_EquipItem> entityEquipItem;
  std::shared_ptr<Entity_GachaDataCat> entityGachaDataCat;
  std::shared_ptr<Entity_CatLevelUpCost> entityCatLevelUpCost;
  std::shared_ptr<Entity_CharacterLevel> entityCharacterLevel;
  std::shared_ptr<Entity_ContentOpen> entityContentOpen;
  std::shared_ptr<Entity_Mission> entityMission;
  std::shared_ptr<Entity_RingCost> entityRingCost;
  std::shared_ptr<Entity_RingList> entityRingList;
  std::shared_ptr<Entity_GlobalConfig> entityGlobalConfig;
  std::shared_ptr<Entity_Achievement> entityAchievement;
  std::shared_ptr<Entity_DialogueCutscene> entityDialogueCutscene;
  std::shared_ptr<Entity_NewCatList> entityNewCatList;
  std::shared_ptr<Entity_ClassItem> entityClassItem;
  std::shared_ptr<EntityPass> entityPass;
  std::shared_ptr<Entity_Evolve> entityEvolve;
  std::shared_ptr<Entity_Ad> entityAd;
  std::shared_ptr<Entity_RewardDesc> entityRewardDesc;
  std::shared_ptr<Entity_TranscendentGachaArtifacts> entityTranscendentGachaArtifacts;
  std::shared_ptr<Entity_Artifacts> entityArtifacts;
  std::shared_ptr<Entity_TranscendentArtifacts> entityTranscendentArtifacts;
  std::shared_ptr<Entity_Costumes> entityCostumes;
  std::shared_ptr<Entity_Scout> entityScout;
  std::shared_ptr<Entity_CollPet> entityCollPet;
  std::shared_ptr<Entity_Luck> entityLuck;
  std::shared_ptr<Entity_chapterReward> entityChapterReward;
  std::shared_ptr<Entity_Attendance> entityAttendance;
  std::shared_ptr<EntityRankReward> entityRankReward;
  std::shared_ptr<Entity_Roulette> entityRoulette;
  std::shared_ptr<Entity_SlotGacha> entitySlotGacha;
  std::shared_ptr<Entity_SlotGachaPay> entitySlotGachaPay;
  std::shared_ptr<Entity_ShopPackage> entityShop;
  std::shared_ptr<Entity_Localization> entityLocalization;
  std::shared_ptr<Entity_PetOptionItem> entityPetOptionItem;
  std::shared_ptr<Entity_monster> entityMonster;
  std::shared_ptr<Entity_Affinity> entityAffinity;
  bool isInit = false;  // every load done and the derived data built

  // Non-empty once loading ended without a table start-up needs; names the missing tables.
  std::string startupError;

  // ---- loading
  engine::Routine IeInit();
  engine::Routine InitTables();
  // Loads the table at an address and hands it to `done` when it loaded and parsed; else logs.
  template <class T>
  engine::Routine LoadAssetByAddress(std::string address, std::function<void(std::shared_ptr<T>)> done);

 private:
  template <class T>
  engine::Routine Load(std::string address, std::shared_ptr<T>& field);
  void BuildDerivedData();

  Loader loader_;
};

template <class T>
engine::Routine TableManager::LoadAssetByAddress(std::string address, std::function<void(std::shared_ptr<T>)> done) {
  std::optional<std::string> text = co_await loader_(address);
  if (!text) {
    engine::Log::Error("Failed to load " + address);
    co_return;
  }
  auto table = std::make_shared<T>();
  std::string error;
  if (!ParseTable(*text, address + ".json", *table, error)) {
    engine::Log::Error("Failed to load " + address + ": " + error);
    co_return;
  }
  done(std::move(table));
}

template <class T>
engine::Routine TableManager::Load(std::string address, std::shared_ptr<T>& field) {
  co_await LoadAssetByAddress<T>(std::move(address), [&field](std::shared_ptr<T> t) { field = std::move(t); });
}
