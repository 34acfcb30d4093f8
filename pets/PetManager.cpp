#include "pets/PetManager.h"

#include <algorithm>

#include "engine/base/PlayerPrefs.h"
#include "engine/core/Routine.h"
#include "foundation/KeyUtil.h"
#include "foundation/TablesReady.h"
#include "foundation/tables/CatTables.h"
#include "foundation/tables/TableManager.h"
#include "growth/CostumeManager.h"
#include "growth/EquipManager.h"
#include "growth/UpgradeManager.h"
#include "stages/StageManager.h"
#include "ui/AlarmPopup.h"

namespace {
template <class T>
bool Ready() {
  const T* manager = T::Instance();
  return manager && manager->isInit;
}

std::string PresetKey(int preset) { return KeyUtil::PetSlotPresetKey + "_" + std::to_string(preset); }
}  // namespace

void PetManager::Awake() {
  PetItemAllData();
  StartCoroutine(IeInit(), "IeInit");
}

engine::Routine PetManager::IeInit() {
  co_await engine::WaitUntil(&TablesReady);
  InitPetGroups();
  co_await engine::WaitUntil(&Ready<CostumeManager>);
  co_await engine::WaitUntil(&Ready<StageManager>);
  co_await engine::WaitUntil(&Ready<EquipManager>);
  co_await engine::WaitUntil(&Ready<UpgradeManager>);
  isInit = true;
}

void PetManager::GameStart() {
  if (engine::PlayerPrefs::HasKey(PresetKey(0)) || engine::PlayerPrefs::HasKey(PresetKey(1))) {
    LoadPetSlotPreset(0);
    return;
  }
  AlarmPopup::Show(kNoPresetText, AlarmPopupType::Temporary, 2);
  GetPowerValue();
}

// No cat is owned yet, so neither a preset nor the recommendation has a cat to place.
void PetManager::LoadPetSlotPreset(int /*preset*/) {}
void PetManager::GetPowerValue() {}

// No cat is owned yet: every cat of the table stands at level 1.
int PetManager::AllGetStatisticPetLv() const {
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityNewCatList) return 0;
  int sum = 0;
  for (const auto& sheet : tables->entityNewCatList->sheets) sum += static_cast<int>(sheet.list.size());
  return sum;
}

// The deck is empty while no cat is owned, so there is nothing to store.
void PetManager::SavePetSlotsToServer() {}

void PetManager::InitPetGroups() {
  petGroups.clear();
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityNewCatList) return;
  const auto& sheets = tables->entityNewCatList->sheets;
  for (size_t g = 0; g < sheets.size(); ++g) {
    PetGroup group;
    group.groupIdx = static_cast<int>(g);
    for (size_t r = 0; r < sheets[g].list.size(); ++r) {
      PetItem item;
      item.groupIdx = static_cast<int>(g);
      item.petGradeType = static_cast<Dev::PetGradeType>(r);
      group.petItem.push_back(item);
    }
    petGroups.push_back(std::move(group));
  }
}

void PetManager::PetItemAllData() {
  petItemStatData.data.clear();
  for (int i = 0; i < Dev::GetEnumCount<Dev::ClassStatType>(); ++i)
    petItemStatData.data[static_cast<Dev::ClassStatType>(i)] = 0;
}

const std::map<AffinityType, float>& PetManager::GetTotalAffinityBonuses() {
  totalAffinityBonuses.clear();
  for (const PetGroup& group : petGroups)
    for (const auto& [type, value] : group.GetAffinityBonusDict()) totalAffinityBonuses[type] += value;
  return totalAffinityBonuses;
}

int PetManager::MaxSpareCopies() const {
  int most = 0;
  for (const PetGroup& group : petGroups)
    for (const PetItem& item : group.petItem) most = std::max(most, item.Count);
  return most;
}

int PetManager::FindKeyByValue(const PetSlotDic& slots, int petGroupIdx, Dev::PetGradeType grade) {
  for (const auto& [slot, cat] : slots)
    if (cat.petGroupIdx == petGroupIdx && cat.petGradeType == grade) return slot;
  return -1;
}

PetItem* PetManager::FindPetItem(int petGroupIdx, int gradeIdx) {
  if (petGroupIdx < 0 || static_cast<size_t>(petGroupIdx) >= petGroups.size()) return nullptr;
  auto& items = petGroups[static_cast<size_t>(petGroupIdx)].petItem;
  if (gradeIdx < 0 || static_cast<size_t>(gradeIdx) >= items.size()) return nullptr;
  return &items[static_cast<size_t>(gradeIdx)];
}
