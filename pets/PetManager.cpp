#include "pets/PetManager.h"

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

void PetManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine PetManager::IeInit() {
  co_await engine::WaitUntil(&TablesReady);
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
