#include "stages/StageManager.h"

#include "engine/core/Routine.h"
#include "engine/base/Log.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/TablesReady.h"

int StageManager::GetStage(Dev::StageType type) const {
  const int value = static_cast<int>(type);
  if (value < 0 || value >= EnumCount<Dev::StageType>()) {
    engine::Log::Error("[StageManager] 유효하지 않은 StageType: " + std::to_string(value));
    return 1;
  }
  return ObscuredPrefsManager::Get<ObscuredInt>("Stage_" + EnumToString(type), ObscuredInt(1));
}

void StageManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine StageManager::IeInit() {
  co_await engine::WaitUntil(&TablesReady);
  isInit = true;
}
