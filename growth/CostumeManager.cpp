#include "growth/CostumeManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"

void CostumeManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine CostumeManager::IeInit() {
  co_await engine::WaitUntil(&TablesReady);
  isInit = true;
  costumeInitEvent.Invoke();
}
