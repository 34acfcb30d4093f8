#include "growth/EquipManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"

std::shared_ptr<EquipItemStatData> EquipItemStatData::Empty() {
  auto d = std::make_shared<EquipItemStatData>();
  for (int i = 0; i < Dev::GetEnumCount<Dev::EquipItemEstatType>(); ++i) {
    d->data[static_cast<Dev::EquipItemEstatType>(i)] = 0;
    d->keyValue[static_cast<Dev::EquipItemEstatType>(i)] = 0;
  }
  return d;
}

void EquipManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine EquipManager::IeInit() {
  co_await engine::WaitUntil(&TablesReady);
  isInit = true;
}

void EquipManager::EquipItemAllData() { equipItemStatData = EquipItemStatData::Empty(); }
