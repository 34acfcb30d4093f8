#include "rewards/MissionManager.h"

#include "engine/core/Routine.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/TablesReady.h"

void MissionManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine MissionManager::IeInit() {
  co_await engine::WaitUntil(&TablesReady);
  Lv = ObscuredPrefsManager::Get<int>(KeyUtil::MissionLvKey, 1);
  isInit = true;
}
