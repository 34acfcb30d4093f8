#include "rewards/MissionManager.h"

#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/TableManager.h"

void MissionManager::Awake() {
  Singleton<MissionManager>::Awake();
  if (ObscuredPrefsManager::HasKey(KeyUtil::MissionLvKey)) {
    lv_ = ObscuredPrefsManager::Get<int>(KeyUtil::MissionLvKey, 1);
  } else {
    lv_ = 1;
    ObscuredPrefsManager::Set<int>(KeyUtil::MissionLvKey, lv_);
  }
  StartCoroutine(IeInit(), "IeInit");
}

void MissionManager::SetLv(int lv) {
  lv_ = lv;
  ObscuredPrefsManager::Set<int>(KeyUtil::MissionLvKey, lv_);
  ReadCurrentMission();
}

engine::Routine MissionManager::IeInit() {
  co_await engine::WaitUntil([] {
    TableManager* tables = TableManager::Instance();
    return tables && tables->isInit;
  });
  ReadCurrentMission();
}

void MissionManager::ReadCurrentMission() {
  TableManager* tables = TableManager::Instance();
  const auto* row = tables && tables->entityMission ? tables->entityMission->TryRow(0, lv_) : nullptr;
  currentMissionType = row ? static_cast<Dev::MissionType>(row->missionType) : Dev::MissionType::None;
}
