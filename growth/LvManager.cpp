#include "growth/LvManager.h"

#include "engine/core/Routine.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/TablesReady.h"

void LvManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine LvManager::IeInit() {
  co_await engine::WaitUntil(&TablesReady);
  Lv = ObscuredPrefsManager::Get<int>(KeyUtil::PlayerlvKey, 1);
  isInit = true;
  LvTextEvent.Invoke(LvText(Lv));
}
