#include "rewards/ChapterManager.h"

#include "engine/core/Routine.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/TablesReady.h"

void ChapterManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine ChapterManager::IeInit() {
  co_await WaitReady<TableManager>();
  chapterIndex = ObscuredPrefsManager::Get<int>(KeyUtil::ChapterSaveIndexKey, 0);
  isInit = true;
}
