#include "rewards/ChapterManager.h"

#include "engine/core/Routine.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/TablesReady.h"
#include "engine/core/GameObject.h"
#include "rewards/ChapterSlot.h"

void ChapterManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine ChapterManager::IeInit() {
  co_await WaitReady<TableManager>();
  chapterIndex = ObscuredPrefsManager::Get<int>(KeyUtil::ChapterSaveIndexKey, 0);
  isInit = true;
}

// ---- what the bounded list asks of the chapter list: it hides the completed chapters, before the current one
namespace {
[[maybe_unused]] const bool kServesLists = (ItemControllerLimited::rowFilter = {
  [] {
    if (!ChapterSlot::hideCompletedItems || !engine::FindObjectOfType<ChapterSlot>()) return 0;
    const ChapterManager* chapters = ChapterManager::Instance();
    return chapters ? chapters->chapterIndex : 0;
  },
  [](const SlotItem& row) { return dynamic_cast<const ChapterSlot*>(&row) != nullptr; }}, true);
}  // namespace
