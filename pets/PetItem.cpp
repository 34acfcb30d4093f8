#include "pets/PetItem.h"

#include "economy/ShopManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "pets/PetManager.h"

std::string PetItem::KillCountKey() const {
  return "PetData_" + std::to_string(groupIdx) + "_" + std::to_string(static_cast<int>(petGradeType)) + "_KillCount";
}

void PetItem::AddKillCount() {
  const ShopManager* shop = ShopManager::Instance();
  killCount += shop && shop->HasDoubleBooster() ? 2 : 1;
  ObscuredPrefsManager::Set<int>(KillCountKey(), killCount);
  if (PetManager* pets = PetManager::Instance()) pets->NotifyKillCountChanged(groupIdx);
}
