#include "foundation/tables/TableManager.h"

#include "engine/assets/AssetSystem.h"
#include "foundation/ManagerReady.h"

#include <cctype>
#include <fstream>
#include <sstream>


namespace {

bool IsPlainAddress(const std::string& address) {
  if (address.empty()) return false;
  for (char c : address)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

engine::Task<std::optional<std::string>> ReadTableFile(std::filesystem::path folder, std::string address) {
  if (!IsPlainAddress(address)) co_return std::nullopt;
  std::ifstream in(folder / (address + ".json"), std::ios::binary);
  if (!in) co_return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  co_return text.str();
}

}  // namespace

TableManager::Loader TableManager::FolderLoader(std::filesystem::path folder) {
  return [folder = std::move(folder)](std::string address) { return ReadTableFile(folder, std::move(address)); };
}

TableManager::TableManager(Loader loader) : loader_(std::move(loader)) {}

TableManager::Loader TableManager::AssetLoader() {
  return [](std::string address) -> engine::Task<std::optional<std::string>> {
    engine::AssetSystem* assets = engine::AssetSystem::current();
    if (!assets) co_return std::nullopt;
    auto op = assets->LoadAsync<engine::TextAsset>(address);
    co_await op;
    if (!op->succeeded() || !op->asset()) co_return std::nullopt;
    std::string text = op->asset()->text;
    assets->Release(op);  // the parsed table is what stays
    co_return text;
  };
}

void TableManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine TableManager::IeInit() {
  isInit = false;
  ManagerReady<TableManager>().Lower(this);
  co_await InitTables();
  BuildDerivedData();
}

// One load at a time, in this order; the transcendent draw table is asked for twice and ends the same.
engine::Routine TableManager::InitTables() {
  co_await Load("Entity_Growth", entityGrowth);
  co_await Load("Entity_Stage", entityStage);
  co_await Load("Entity_Artifacts", entityArtifacts);
  co_await Load("Entity_ArtifactsProbability", artifactsProbability);
  co_await Load("Entity_GachaDataArtifacts", gachaDataArtifacts);
  co_await Load("Entity_EquipItem", entityEquipItem);
  co_await Load("Entity_GachaDataCat", entityGachaDataCat);
  co_await Load("Entity_CatLevelUpCost", entityCatLevelUpCost);
  co_await Load("Entity_CharacterLevel", entityCharacterLevel);
  co_await Load("Entity_ContentOpen", entityContentOpen);
  co_await Load("Entity_Mission", entityMission);
  co_await Load("Entity_RingCost", entityRingCost);
  co_await Load("Entity_RingList", entityRingList);
  co_await Load("Entity_GlobalConfig", entityGlobalConfig);
  co_await Load("Entity_Achievement", entityAchievement);
  co_await Load("Entity_DialogueCutscene", entityDialogueCutscene);
  co_await Load("Entity_NewCatList", entityNewCatList);
  co_await Load("Entity_ClassItem", entityClassItem);
  co_await Load("EntityPass", entityPass);
  co_await Load("Entity_Evolve", entityEvolve);
  co_await Load("Entity_Ad", entityAd);
  co_await Load("Entity_RewardDesc", entityRewardDesc);
  co_await Load("Entity_TranscendentGachaArtifacts", entityTranscendentGachaArtifacts);
  co_await Load("Entity_TranscendentGachaArtifacts", entityTranscendentGachaArtifacts);
  co_await Load("Entity_TranscendentArtifacts", entityTranscendentArtifacts);
  co_await Load("Entity_Costumes", entityCostumes);
  co_await Load("Entity_Scout", entityScout);
  co_await Load("Entity_CollPet", entityCollPet);
  co_await Load("Entity_Luck", entityLuck);
  co_await Load("Entity_chapterReward", entityChapterReward);
  co_await Load("Entity_Attendance", entityAttendance);
  co_await Load("EntityRankReward", entityRankReward);
  co_await Load("Entity_Roulette", entityRoulette);
  co_await Load("Entity_SlotGacha", entitySlotGacha);
  co_await Load("Entity_SlotGachaPay", entitySlotGachaPay);
  co_await Load("Entity_ShopPackage", entityShop);
  co_await Load("Entity_Localization", entityLocalization);
  co_await Load("Entity_PetOptionItem", entityPetOptionItem);
  co_await Load("entityMonster", entityMonster);
  co_await Load("Entity_Affinity", entityAffinity);
  isInit = true;
  ManagerReady<TableManager>().Raise(this);
}

// Runs in the same resume as the last load, so no waiter sees isInit before the derived data exists.
void TableManager::BuildDerivedData() {
  std::string missing;
  if (entityGlobalConfig) {
    entityGlobalConfig->isInit = false;
    entityGlobalConfig->InitializeKeyValueManager();
  } else {
    missing = "Entity_GlobalConfig";
  }
  if (entityLocalization) {
    if (buildLocalizationStore) buildLocalizationStore(*entityLocalization);
  } else {
    missing += missing.empty() ? "Entity_Localization" : " and Entity_Localization";
  }
  if (entityGlobalConfig) entityGlobalConfig->EquipSellCost();
  if (!missing.empty()) {
    startupError = "The game cannot start without the table " + missing + ", which did not load";
    engine::Log::Error(startupError);
  }
}
